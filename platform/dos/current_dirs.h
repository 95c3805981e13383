// The process's current drive and one current directory per drive, as OS/2
// keeps them.  The host working directory is never used for resolution.
#pragma once

#include <os2.h>

#include <string>

namespace dos {

struct CurrentLocation {
    char drive = 0;
    std::string relativePath;  // host names below the root, "/"-separated, "" at the root
};

CurrentLocation CurrentDriveLocation();
// The current directory of a drive (host names, "" at the root).
std::string CurrentDirectoryOf(char drive);
void SetCurrentDrive(char drive);
void SetCurrentDirectoryOf(char drive, const std::string& relativePath);
// Starts over: the start drive is the one whose root is the longest prefix of
// the host working directory, its directory the rest of it.
void ResetCurrentDirectories();

}  // namespace dos
