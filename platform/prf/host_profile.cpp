#include "host_profile.h"

#include "dos/case_index.h"
#include "profile_handles.h"

namespace os2prf {

namespace fs = std::filesystem;

fs::path ProfileInHostDirectory(const fs::path& directory, const std::string& name) {
    // The exact name wins over a case variant, as path resolution has it.
    std::string onDisk = name;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(directory / name, error)))
        dos::FindIgnoringCase(directory.string(), onDisk);
    return directory / onDisk;
}

HINI OpenProfileInHostDirectory(const fs::path& directory, const std::string& name) {
    std::error_code error;
    if (!fs::is_directory(directory, error))
        return NULLHANDLE;
    fs::path path = ProfileInHostDirectory(directory, name);
    if (fs::is_directory(path, error))
        return NULLHANDLE;
    return RegisterProfile(path);
}

}  // namespace os2prf
