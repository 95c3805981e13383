// Where PrfOpenProfile finds a profile named by an OS/2 path.
#pragma once

#include <filesystem>
#include <optional>

namespace os2prf {

// The host file of an OS/2 profile name ("BREVANTO.INI" lies in the current
// directory of the current drive); none when the name cannot be a profile file:
// an unmapped drive, a missing directory, or a directory of that name.
std::optional<std::filesystem::path> ResolveProfilePath(const char* os2Name);

}  // namespace os2prf
