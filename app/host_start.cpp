/*
 * Settles the host-side paths the program needs before start-up: the start directory, entering it,
 * a command-line directory as an OS/2 path, and the running executable's name. EnterStartDirectory
 * chains ChooseStartDirectory, MakePrivateDirectory, chdir and a reset of the drive map's current
 * directories. It reports any failure as one line in error. Translation goes through
 * dos::HostToOs2Path, which gives nothing for a path under no drive.
 */
#include "app/host_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dos/current_dirs.h"
#include "dos/path_resolve.h"
#include "prf/host_profile.h"
#include "state/settings_values.h"

namespace fs = std::filesystem;

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so HOME="" gives no start directory rather than a
    // relative one.
    return value && *value ? value : nullptr;
}

bool HoldsSettingsProfile(const fs::path& directory) {
    std::error_code error;
    // An error while checking, such as an unreadable directory, counts as no profile.
    return fs::is_regular_file(os2prf::ProfileInHostDirectory(directory, kSettingsProfileName),
                               error);
}

// Only the last component is made private: $XDG_CONFIG_HOME is the user's.
bool MakePrivateDirectory(const fs::path& directory, std::string& error) {
    std::error_code failure;
    // Failure here is not reported directly; the mkdir below then fails and supplies the message.
    fs::create_directories(directory.parent_path(), failure);
    // EEXIST is accepted, so an existing folder is reused with its mode left unchanged. The check
    // below catches a file of that name.
    if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + directory.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!fs::is_directory(directory, failure)) {
        error = directory.string() + " is not a directory";
        return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> PerUserStartDirectory() {
    // A relative XDG_CONFIG_HOME is ignored, and the search falls through to HOME.
    if (const char* config = NonEmptyEnv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return fs::path(config) / "brevanto";
    if (const char* home = NonEmptyEnv("HOME"))
        return fs::path(home) / ".config" / "brevanto";
    return std::nullopt;
}

std::optional<fs::path> ChooseStartDirectory(const fs::path& launchDirectory) {
    if (HoldsSettingsProfile(launchDirectory))
        return launchDirectory;
    return PerUserStartDirectory();
}

std::optional<fs::path> EnterStartDirectory(std::string& error) {
    std::error_code failure;
    fs::path launchDirectory = fs::current_path(failure);
    std::optional<fs::path> start = ChooseStartDirectory(launchDirectory);
    if (!start) {
        error = "neither XDG_CONFIG_HOME nor HOME names a folder for the settings";
        return std::nullopt;
    }
    // The launch directory is used as it stands; only the per-user folder is created.
    if (*start != launchDirectory && !MakePrivateDirectory(*start, error))
        return std::nullopt;
    if (chdir(start->c_str()) != 0) {
        error = "cannot enter " + start->string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Start-up reads its start drive and directory from here.
    dos::ResetCurrentDirectories();
    return start;
}

std::optional<std::string> CommandLineDirectoryAsOs2Path(const std::string& argument,
                                                         const fs::path& launchDirectory,
                                                         std::string& error) {
    // Joining an absolute argument replaces launchDirectory, so "/tmp/x" stays "/tmp/x".
    // lexically_normal folds "." and ".." without touching the disk.
    fs::path directory = (launchDirectory / argument).lexically_normal();
    std::error_code failure;
    if (!fs::is_directory(directory, failure)) {
        error = argument + ": no such directory";
        return std::nullopt;
    }
    // A link may lead out of the drive it lies on; its target may lie on another.
    std::optional<std::string> os2Path = dos::HostToOs2Path(directory.string());
    // The canonical form is tried only when the path as given lies under no drive.
    if (!os2Path)
        os2Path = dos::HostToOs2Path(fs::canonical(directory, failure).string());
    if (!os2Path) {
        error = argument + " lies under no drive (drives are set in BREVANTO_DRIVES or " +
                "$XDG_CONFIG_HOME/brevanto/drives)";
        return std::nullopt;
    }
    // Because the test uses >=, a path is accepted only when it and its terminating null fit in
    // kPathBufferSize characters.
    if (os2Path->size() >= kPathBufferSize) {
        error = argument + ": the path is longer than 260 characters";
        return std::nullopt;
    }
    return os2Path;
}

std::string RunningProgramName() {
    std::error_code failure;
    fs::path executable = fs::read_symlink("/proc/self/exe", failure);
    // Any failure to read the link falls back to the fixed name.
    if (failure)
        return "brevanto";
    // Falls back to the host path when no drive covers the executable.
    return dos::HostToOs2Path(executable.string()).value_or(executable.string());
}
