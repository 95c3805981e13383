// Desktop entry quoting. An Exec value is first quoted as a command line of
// the desktop entry format, then the result is escaped as any string value.
#include "desktop_entry.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace shl {
namespace {

std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    return quoted + "\"";
}

// XDG_DESKTOP_DIR="$HOME/Desktop" in user-dirs.dirs of the configuration
// folder, where desktops record the user's choice.
std::optional<std::string> ConfiguredDesktop(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder = config && *config ? config : home + "/.config";
    std::ifstream dirs(folder + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
        if (!line.starts_with(kKey) || !line.ends_with('"')) {
            continue;
        }
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.starts_with("$HOME")) {
            value.replace(0, 5, home);
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::string EscapeDesktopString(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += c;
        }
    }
    if (!escaped.empty() && escaped.front() == ' ') {
        escaped.replace(0, 1, "\\s");
    }
    return escaped;
}

std::string DesktopExecValue(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& argument : command) {
        line += (line.empty() ? "" : " ") + QuoteExecArgument(argument);
    }
    return EscapeDesktopString(line);
}

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + EscapeDesktopString(entry.name) + "\n";
    text += "Exec=" + DesktopExecValue(entry.command) + "\n";
    if (!entry.workingDirectory.empty()) {
        text += "Path=" + EscapeDesktopString(entry.workingDirectory) + "\n";
    }
    text += std::string("Terminal=") + (entry.terminal ? "true" : "false") + "\n";
    if (!entry.objectId.empty()) {
        text += "X-Brevanto-ObjectId=" + EscapeDesktopString(entry.objectId) + "\n";
    }
    return text;
}

std::optional<std::string> DesktopDirectory() {
    if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && *desktop) {
        return std::string(desktop);
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        return std::nullopt;
    }
    if (std::optional<std::string> configured = ConfiguredDesktop(home)) {
        return configured;
    }
    return std::string(home) + "/Desktop";
}

}  // namespace shl
