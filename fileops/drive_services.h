// Whether a drive, or a directory on it, can be read at the moment.
#pragma once

#include <os2.h>

#include <string>

// Drive numbers count from 1 = A:.  A removable drive without medium or an
// unreachable network drive is not ready.  Shows the wait pointer meanwhile.
bool DriveReady(ULONG drive);

// What listing a directory meets now.
enum class DirectoryCheck { kListable, kGone, kDenied };

// The result of the first DosFindFirst of a listing, as a DirectoryCheck.
DirectoryCheck DirectoryCheckOf(APIRET searchResult);

// `directory` is drive-relative ("\A\B", "" for the root).  A directory that
// is not there, is a file, or whose path is too long to be named is gone.
DirectoryCheck CheckDirectory(ULONG drive, const std::string& directory);

// The nearest directory at or above `directory` that can be listed, ""
// for the root (also when the root itself cannot be listed).
std::string NearestListableDirectory(ULONG drive, const std::string& directory);

// The drive number of a drive letter: a character above 0x60 counts from
// lower-case a, any other from upper-case A, so d and D are both drive 4.
inline ULONG DriveOfLetter(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    return code > 0x60 ? code - 'a' + 1 : code - 'A' + 1;
}

// The system's wait or arrow pointer (SPTR_WAIT, SPTR_ARROW).
void ShowSystemPointer(LONG pointer);
