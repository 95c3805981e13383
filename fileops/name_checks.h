// Names a user types for a new directory or a renamed entry, checked before
// anything on disk is touched.
#pragma once

#include <os2.h>

#include <string_view>

// NO_ERROR for a name an OS/2 file system can hold as one entry of a
// directory; otherwise the code whose text the error box shows:
// ERROR_INVALID_NAME for an empty name, ".", "..", a name of blanks and
// periods only, or one holding a separator, a wildcard, < > | " : or a
// control character; ERROR_FILENAME_EXCED_RANGE for a name over 255 bytes.
APIRET CheckTypedName(std::string_view name);

// The same for the whole path the name makes ("C:\DIR\NAME"): the name's own
// check, then ERROR_FILENAME_EXCED_RANGE when the path is longer than a path
// buffer holds.
APIRET CheckNewPath(std::string_view name, std::string_view fullPath);
