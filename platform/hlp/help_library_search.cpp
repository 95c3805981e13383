#include "help_library_search.h"

#include "dos/path_resolve.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hlp {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool HasDirectory(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// A file `name` in an OS/2 directory, through the drive map.
std::optional<std::string> InOs2Directory(std::string_view directory, std::string_view name) {
    std::string os2Path(directory);
    if (!os2Path.empty() && os2Path.back() != '\\' && os2Path.back() != '/' &&
        os2Path.back() != ':') {
        os2Path += '\\';
    }
    os2Path += name;
    dos::ResolvedPath resolved;
    if (dos::ResolveOs2Path(os2Path, dos::LastComponent::kLookUp, resolved) == NO_ERROR &&
        IsFile(resolved.hostPath)) {
        return resolved.hostPath;
    }
    return std::nullopt;
}

// A file `name` in a host directory, its case ignored.
std::optional<std::string> InHostDirectory(const fs::path& directory, std::string_view name) {
    if (IsFile(directory / name)) {
        return (directory / name).string();
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        if (SameNameIgnoringCase(entry.path().filename().string(), name) && IsFile(entry.path())) {
            return entry.path().string();
        }
    }
    return std::nullopt;
}

fs::path ProgramDirectory() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

std::optional<std::string> OnHelpPath(std::string_view name) {
    const char* helpPath = std::getenv("HELP");
    if (!helpPath) {
        return std::nullopt;
    }
    std::string_view rest = helpPath;
    while (!rest.empty()) {
        std::size_t end = rest.find(';');
        std::string_view directory = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (directory.empty()) {
            continue;
        }
        if (auto found = InOs2Directory(directory, name)) {
            return found;
        }
        if (directory.front() == '/') {
            if (auto found = InHostDirectory(fs::path(directory), name)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindHelpLibrary(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (HasDirectory(name)) {
        return InOs2Directory("", name);
    }
    if (auto found = InOs2Directory("", name)) {
        return found;
    }
    fs::path programDirectory = ProgramDirectory();
    if (!programDirectory.empty()) {
        if (auto found = InHostDirectory(programDirectory, name)) {
            return found;
        }
    }
    if (auto found = OnHelpPath(name)) {
        return found;
    }
    // An installed program finds its libraries in share/brevanto beside its bin.
    if (!programDirectory.empty()) {
        return InHostDirectory(programDirectory.parent_path() / "share" / "brevanto", name);
    }
    return std::nullopt;
}

}  // namespace hlp
