// Expansion goes through DosFindFirst, so patterns match the OS/2 view of
// names (mapped characters included) with OS/2 rules and attributes, and a
// host name holding "*" can never act as a wildcard.
#include "zip_names.h"

#include "os2_arguments.h"

#include "dos/name_mapping.h"
#include "dos/path_resolve.h"
#include "shl/command_line.h"

#include <os2.h>

#include <filesystem>

namespace compat {
namespace {

namespace fs = std::filesystem;

struct Match {
    std::string os2Name;
    ULONG attributes;
};

std::vector<Match> FindMatches(const std::string& pattern, ULONG attributes) {
    std::vector<Match> matches;
    std::vector<ULONGLONG> buffer(64 * 1024 / sizeof(ULONGLONG));
    ULONG bufferSize = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
    HDIR handle = HDIR_CREATE;
    ULONG count = 1000;
    APIRET rc = DosFindFirst(pattern.c_str(), &handle, attributes, buffer.data(), bufferSize,
                             &count, FIL_STANDARD);
    while (rc == NO_ERROR && count > 0) {
        const char* entry = reinterpret_cast<const char*>(buffer.data());
        for (ULONG i = 0; i < count; ++i) {
            const auto* found = reinterpret_cast<const FILEFINDBUF3*>(entry);
            std::string name(found->achName, found->cchName);
            if (name != "." && name != "..") {
                matches.push_back({name, found->attrFile});
            }
            entry += found->oNextEntryOffset;
        }
        count = 1000;
        rc = DosFindNext(handle, buffer.data(), bufferSize, &count);
    }
    if (handle != HDIR_CREATE) {
        DosFindClose(handle);
    }
    return matches;
}

bool IsRelativeOs2Name(const std::string& name) {
    return !shl::LooksLikeDrivePath(name) && !name.starts_with('\\') && !name.starts_with('/');
}

std::string JoinOs2(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    char last = directory.back();
    return directory + (last == '\\' || last == '/' || last == ':' ? "" : "\\") + name;
}

class Expander {
  public:
    explicit Expander(ExpansionRules rules) : rules_(rules) {
        attributes_ = FILE_DIRECTORY | FILE_READONLY | FILE_ARCHIVED | FILE_LINK;
        if (rules.includeHidden) {
            attributes_ |= FILE_HIDDEN | FILE_SYSTEM;
        }
    }

    void Expand(const std::string& name, NameExpansion& result) {
        size_t split = name.find_last_of("\\/");
        std::string directory = split == std::string::npos ? "" : name.substr(0, split + 1);
        if (directory.empty() && shl::LooksLikeDrivePath(name)) {
            directory = name.substr(0, 2);
        }
        std::vector<Match> matches = FindMatches(name, attributes_);
        if (matches.empty()) {
            result.unmatched.push_back(name);
            return;
        }
        for (const Match& match : matches) {
            dos::ResolvedPath resolved;
            std::string os2Path = JoinOs2(directory, match.os2Name);
            if (dos::ResolveOs2Path(os2Path, dos::LastComponent::kLiteral, resolved) != NO_ERROR) {
                continue;
            }
            ZipEntry entry = EntryFor(name, resolved);
            result.entries.push_back(entry);
            if (Descends(match.attributes)) {
                Walk(os2Path, entry, result);
            }
        }
    }

  private:
    bool Descends(ULONG attributes) const {
        return rules_.recurse && (attributes & FILE_DIRECTORY) && !(attributes & FILE_LINK);
    }

    // Relative names keep the form they were written in, as the OS/2
    // archiver stores them; others are stored below the drive's root.
    static ZipEntry EntryFor(const std::string& name, const dos::ResolvedPath& resolved) {
        if (IsRelativeOs2Name(name)) {
            std::string base = dos::CurrentHostDirectory();
            fs::path relative = fs::path(resolved.hostPath).lexically_relative(base);
            if (!relative.empty() && *relative.begin() != "..") {
                return {base, relative.string()};
            }
        }
        return {resolved.hostRoot, resolved.relativePath};
    }

    void Walk(const std::string& os2Directory, const ZipEntry& directory, NameExpansion& result) {
        for (const Match& match : FindMatches(JoinOs2(os2Directory, "*"), attributes_)) {
            ZipEntry entry{directory.base,
                           directory.stored + "/" + dos::Os2NameToHost(match.os2Name)};
            result.entries.push_back(entry);
            if (Descends(match.attributes)) {
                Walk(JoinOs2(os2Directory, match.os2Name), entry, result);
            }
        }
    }

    ExpansionRules rules_;
    ULONG attributes_;
};

// A host path typed in a shell: expanded through its OS/2 name when it lies
// on a drive, else stored by its name alone.
std::string Os2FormOf(const std::string& name, NameExpansion& result) {
    std::optional<std::string> host = HostPathOfArgument(name);
    if (!name.starts_with('/') || !host || *host != name) {
        return name;
    }
    if (std::optional<std::string> os2 = dos::HostToOs2Path(name)) {
        return *os2;
    }
    fs::path path(name);
    result.entries.push_back({path.parent_path().string(), path.filename().string()});
    return "";
}

}  // namespace

NameExpansion ExpandZipNames(const std::vector<std::string>& names, ExpansionRules rules) {
    NameExpansion result;
    Expander expander(rules);
    for (const std::string& name : names) {
        std::string os2Name = Os2FormOf(name, result);
        if (!os2Name.empty()) {
            expander.Expand(os2Name, result);
        }
    }
    return result;
}

std::string ListLineName(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
    if (line.size() >= 2 && line.front() == '\'' && line.back() == '\'') {
        line = line.substr(1, line.size() - 2);
    }
    return line;
}

}  // namespace compat
