// A program's own profile named by its host path. The program's folder may lie
// under no drive (a start directory outside the drive map), and its profile
// must then never be reached through a drive letter.
#pragma once

#include <os2.h>

#include <filesystem>
#include <string>

namespace os2prf {

// The file of profile `name` in a host directory: the exact name when it
// exists, else an existing file of that name ignoring case, else the name as
// given (a new profile).
std::filesystem::path ProfileInHostDirectory(const std::filesystem::path& directory,
                                             const std::string& name);

// Opens that file as PrfOpenProfile opens a profile. NULLHANDLE when the
// directory is missing or the name is a directory.
HINI OpenProfileInHostDirectory(const std::filesystem::path& directory, const std::string& name);

}  // namespace os2prf
