#include "profile_path.h"

#include "dos/path_resolve.h"

namespace os2prf {

std::optional<std::filesystem::path> ResolveProfilePath(const char* os2Name) {
    dos::ResolvedPath resolved;
    // An existing profile is found ignoring case; a new one takes the name as given.
    if (dos::ResolveOs2Path(os2Name, dos::LastComponent::kLookUp, resolved) != NO_ERROR)
        return std::nullopt;
    std::filesystem::path path = resolved.hostPath;
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return std::nullopt;
    if (!std::filesystem::is_directory(path.parent_path(), error))
        return std::nullopt;
    return path;
}

}  // namespace os2prf
