// WinCreateObject for program objects on the desktop: the setup string
// becomes a desktop entry file, created exclusively so that an existing
// object is never overwritten unless the caller asks for it.
#include "command_line.h"
#include "desktop_entry.h"
#include "host_paths.h"
#include "program_resolver.h"

#include <os2.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>

namespace {

std::atomic<HOBJECT> nextObject{1};

std::string Uppercase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

constexpr const char* kSetupKeys[] = {"EXENAME",  "STARTUPDIR", "PARAMETERS", "OBJECTID",
                                      "PROGTYPE", "ICONFILE",   "TITLE"};

// True when a setup key ("EXENAME=") starts at position.
bool KeyStartsAt(const std::string& setup, size_t position) {
    for (const char* key : kSetupKeys) {
        std::string withEquals = std::string(key) + "=";
        if (Uppercase(setup.substr(position, withEquals.size())) == withEquals) {
            return true;
        }
    }
    return false;
}

// "KEY=VALUE;KEY=VALUE;". Callers put file names in values unescaped, and a
// name may hold ";": a ";" ends a value only at the end of the string or
// before the next known key ("^;" always stands for a semicolon).
std::map<std::string, std::string> ParseSetupString(const std::string& setup) {
    std::map<std::string, std::string> values;
    std::string item;
    auto finish = [&values, &item] {
        size_t equals = item.find('=');
        if (equals != std::string::npos) {
            values[Uppercase(item.substr(0, equals))] = item.substr(equals + 1);
        }
        item.clear();
    };
    for (size_t i = 0; i < setup.size(); ++i) {
        bool endsValue = setup[i] == ';' && (i + 1 == setup.size() || KeyStartsAt(setup, i + 1));
        if (setup[i] == '^' && i + 1 < setup.size() && setup[i + 1] == ';') {
            item += ';';
            ++i;
        } else if (endsValue) {
            finish();
        } else {
            item += setup[i];
        }
    }
    finish();
    return values;
}

// A file name from the object id ("<BV_FILEMANAGER>") or the title: letters,
// digits, "-", "_" and "." kept, anything else "_".
std::string EntryFileName(const std::string& objectId, const std::string& title) {
    std::string source = objectId.empty() ? title : objectId;
    std::string name = "brevanto-";
    for (char c : source) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.';
        if (c != '<' && c != '>') {
            name += keep ? c : '_';
        }
    }
    return name + ".desktop";
}

std::optional<shl::DesktopEntry> EntryFromSetup(const std::string& title,
                                                const std::map<std::string, std::string>& setup) {
    auto value = [&setup](const char* key) {
        auto found = setup.find(key);
        return found == setup.end() ? std::string() : found->second;
    };
    std::string executable = value("EXENAME");
    if (executable.empty()) {
        return std::nullopt;
    }
    shl::DesktopEntry entry;
    entry.name = title;
    entry.objectId = value("OBJECTID");
    auto program = shl::ResolveProgram(executable, shl::DriveMapResolver());
    std::optional<std::string> hostProgram =
        program ? std::optional(program->string()) : shl::HostPathOf(executable);
    if (!hostProgram) {
        return std::nullopt;
    }
    entry.command = {*hostProgram};
    std::vector<std::string> parameters = shl::TranslateDrivePaths(
        shl::SplitCommandLine(value("PARAMETERS")), shl::DriveMapResolver());
    entry.command.insert(entry.command.end(), parameters.begin(), parameters.end());
    if (std::string directory = value("STARTUPDIR"); !directory.empty()) {
        entry.workingDirectory = shl::HostPathOf(directory).value_or("");
    }
    std::string type = Uppercase(value("PROGTYPE"));
    entry.terminal = type == "WINDOWABLEVIO" || type == "FULLSCREEN";
    return entry;
}

bool WriteEntryFile(const std::filesystem::path& file, const std::string& text, ULONG flags) {
    int mode = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
    mode |= flags == CO_FAILIFEXISTS ? O_EXCL : O_TRUNC;
    int fd = open(file.c_str(), mode, 0755);
    if (fd < 0) {
        return false;
    }
    bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(file.c_str());
    }
    return written;
}

}  // namespace

HOBJECT WinCreateObject(PCSZ pszClassName, PCSZ pszTitle, PCSZ pszSetupString, PCSZ pszLocation,
                        ULONG ulFlags) {
    if (!pszClassName || Uppercase(pszClassName) != "WPPROGRAM" || !pszLocation ||
        Uppercase(pszLocation) != "<WP_DESKTOP>" || !pszTitle) {
        return NULLHANDLE;
    }
    std::optional<shl::DesktopEntry> entry =
        EntryFromSetup(pszTitle, ParseSetupString(pszSetupString ? pszSetupString : ""));
    std::optional<std::string> desktop = shl::DesktopDirectory();
    if (!entry || !desktop) {
        return NULLHANDLE;
    }
    std::filesystem::path file =
        std::filesystem::path(*desktop) / EntryFileName(entry->objectId, entry->name);
    if (!WriteEntryFile(file, shl::DesktopEntryText(*entry), ulFlags)) {
        return NULLHANDLE;
    }
    return nextObject.fetch_add(1);
}
