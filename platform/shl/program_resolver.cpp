// Program resolution: OS/2 programs are named without regard to case and
// usually with ".exe"; host programs have neither.
#include "program_resolver.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace shl {
namespace {

namespace fs = std::filesystem;

// DOS and Windows programs rarely carry the execute bit; they run through an
// emulator, so their ".exe" or ".com" name is enough.
bool IsExecutableFile(const fs::path& candidate) {
    std::error_code error;
    if (!fs::is_regular_file(candidate, error)) {
        return false;
    }
    std::string extension = AsciiLowercase(candidate.extension().string());
    return access(candidate.c_str(), X_OK) == 0 || extension == ".exe" || extension == ".com";
}

// The names a bare program name may have on disk, lower case: "zip.exe" and
// "zip" for "ZIP.EXE" or "zip".
std::vector<std::string> AcceptedNames(const std::string& name) {
    std::string lower = AsciiLowercase(name);
    constexpr std::string_view kExe = ".exe";
    if (lower.size() > kExe.size() && lower.ends_with(kExe)) {
        return {lower, lower.substr(0, lower.size() - kExe.size())};
    }
    return {lower, lower + std::string(kExe)};
}

bool IsRegularFile(const fs::path& candidate) {
    std::error_code error;
    return fs::is_regular_file(candidate, error);
}

using Acceptable = bool (*)(const fs::path&);

std::optional<fs::path> FindInDirectory(const fs::path& directory, const std::string& name,
                                        Acceptable acceptable = IsExecutableFile) {
    for (const std::string& candidate : {name, name + ".exe"}) {
        if (acceptable(directory / candidate)) {
            return directory / candidate;
        }
    }
    std::vector<std::string> accepted = AcceptedNames(name);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        std::string entryName = AsciiLowercase(entry.path().filename().string());
        bool matches = std::find(accepted.begin(), accepted.end(), entryName) != accepted.end();
        if (matches && acceptable(entry.path())) {
            return entry.path();
        }
    }
    return std::nullopt;
}

bool IsCompatDirectory(const fs::path& directory) {
    std::error_code error;
    return fs::equivalent(directory, CompatDirectory(), error);
}

std::optional<fs::path> FindOnSearchPath(const std::string& name,
                                         Acceptable acceptable = IsExecutableFile) {
    const char* searchPath = std::getenv("PATH");
    std::string_view remaining = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    while (!remaining.empty()) {
        size_t colon = remaining.find(':');
        std::string_view directory = remaining.substr(0, colon);
        remaining = colon == std::string_view::npos ? "" : remaining.substr(colon + 1);
        if (directory.empty() || IsCompatDirectory(fs::path(directory))) {
            continue;
        }
        if (auto found = FindInDirectory(fs::path(directory), name, acceptable)) {
            return found;
        }
    }
    return std::nullopt;
}

bool HasPath(const std::string& name) {
    return LooksLikeDrivePath(name) || name.find_first_of("\\/") != std::string::npos;
}

std::optional<fs::path> ResolvePathName(const std::string& name, const HostPathResolver& resolve) {
    // "C:\APPS\TOOL.EXE" may be a host program "tool" without the extension.
    std::vector<std::string> candidates = {name};
    if (AsciiLowercase(name).ends_with(".exe")) {
        candidates.push_back(name.substr(0, name.size() - 4));
    } else {
        candidates.push_back(name + ".exe");
    }
    for (const std::string& candidate : candidates) {
        std::optional<std::string> hostPath = resolve(candidate);
        if (hostPath && IsExecutableFile(*hostPath)) {
            return fs::path(*hostPath);
        }
    }
    if (name.starts_with('/') && IsExecutableFile(name)) {
        return fs::path(name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> CompatDirectoryOf(const fs::path& executable) {
    fs::path directory = executable.parent_path();
    std::error_code error;
    for (const fs::path& candidate :
         {directory / "compat", directory / ".." / "lib" / "brevanto"}) {
        if (fs::is_directory(candidate, error)) {
            return candidate.lexically_normal();
        }
    }
    // The stand-ins themselves, when one of them starts another.
    if (fs::is_regular_file(directory / kCompatProgramName, error)) {
        return directory;
    }
    return std::nullopt;
}

fs::path CompatDirectory() {
    if (const char* overridden = std::getenv("BREVANTO_COMPAT_DIR"); overridden && *overridden) {
        return fs::path(overridden);
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (std::optional<fs::path> found = CompatDirectoryOf(executable)) {
            return *found;
        }
    }
    return fs::path(BREVANTO_BUILD_COMPAT_DIR);
}

bool IsCompatProgram(const fs::path& program) {
    return IsCompatDirectory(program.parent_path());
}

std::optional<fs::path> FindHostProgram(const std::string& name) {
    return FindOnSearchPath(name);
}

std::optional<fs::path> ResolveProgram(const std::string& name, const HostPathResolver& resolve) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (HasPath(name)) {
        return ResolvePathName(name, resolve);
    }
    if (auto compat = FindInDirectory(CompatDirectory(), AsciiLowercase(name))) {
        return compat;
    }
    return FindOnSearchPath(name);
}

std::optional<fs::path> ResolveCommandFile(const std::string& name,
                                           const HostPathResolver& resolve) {
    if (std::optional<std::string> hostPath = resolve(name); hostPath && IsRegularFile(*hostPath)) {
        return fs::path(*hostPath);
    }
    if (name.starts_with('/') && IsRegularFile(name)) {
        return fs::path(name);
    }
    return HasPath(name) ? std::nullopt : FindOnSearchPath(name, IsRegularFile);
}

}  // namespace shl
