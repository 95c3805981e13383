// What a started program needs from the drive map: host paths for OS/2 paths,
// its working directory, and the map itself to pass on.
#pragma once

#include "command_line.h"

#include <optional>
#include <string>
#include <vector>

namespace shl {

// The host path of an OS/2 path (absolute or relative to the current drive
// and directory); nothing when its drive is not mapped.
std::optional<std::string> HostPathOf(const std::string& os2Path);

HostPathResolver DriveMapResolver();

// The environment of a child: ours, BREVANTO_DRIVES describing the map in
// force, then the entries of an OS/2 environment block (zero-separated,
// ended by an empty string), which override.
std::vector<std::string> ChildEnvironment(const char* environmentBlock);

}  // namespace shl
