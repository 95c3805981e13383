// OS/2 paths to host paths and back, through the drive map and the process's
// current drive and directories.
//
// "X:\A\B" is root(X)/A/B; "\A" is on the current drive; "A", "X:A" are
// relative to the current directory of the drive.  "\" and "/" both separate,
// "." and ".." are folded and never climb above the drive's root.  A component
// that does not exist is looked up ignoring case.
#pragma once

#include "drive_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace dos {

enum class LastComponent {
    kLookUp,   // a missing last component is matched ignoring case
    kLiteral,  // the last component is taken as written (a name being created)
};

struct ResolvedPath {
    char drive = 0;            // 'A' to 'Z'
    std::string hostRoot;      // root of the drive
    std::string hostPath;      // absolute host path
    std::string relativePath;  // below the root, host names, "/"-separated, "" at the root
};

// NO_ERROR, ERROR_INVALID_DRIVE, ERROR_FILENAME_EXCED_RANGE, ERROR_INVALID_NAME
// (an empty path or an embedded zero).
APIRET ResolveOs2Path(std::string_view os2Path, LastComponent last, ResolvedPath& out);

// As ResolveOs2Path, for the calls that act on one named entry: a wildcard or
// another character that an OS/2 name cannot hold is ERROR_INVALID_NAME, so
// "*.TMP" never reaches a host file that really has that name.
APIRET ResolveOs2Name(std::string_view os2Path, LastComponent last, ResolvedPath& out);

// "C:\A\B" (with name mapping) for a host path under a mapped drive.
std::optional<std::string> HostToOs2Path(std::string_view hostPath);

// The OS/2 code for a failed host call on a resolved path: a missing entry is
// ERROR_FILE_NOT_FOUND when its directory exists, ERROR_PATH_NOT_FOUND otherwise.
APIRET PathError(int err, const ResolvedPath& path);

// The host directory holding a resolved path (its root for the root itself).
std::string ParentHostPath(const ResolvedPath& path);

// The host path of the current directory of the current drive.
std::string CurrentHostDirectory();

}  // namespace dos
