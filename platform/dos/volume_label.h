// The label a file system carries itself, found through /dev/disk/by-label.
#pragma once

#include <string>

namespace dos {

// "" when the device of the directory has no label that the host names.
std::string FileSystemLabel(const std::string& hostDirectory);

}  // namespace dos
