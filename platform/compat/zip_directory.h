// The member names and the comment of a zip archive read from its central
// directory, as stored: the host unarchiver prints control characters in
// names as "^A", which names nothing, so listings and member arguments take
// the true names from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace compat {

struct ArchiveDirectory {
    std::vector<std::string> names;  // in the order of the central directory
    std::string comment;
};

// Nothing when the file cannot be read or is no well-formed archive.
std::optional<ArchiveDirectory> ReadArchiveDirectory(const std::string& hostPath);

}  // namespace compat
