// What the tree walks (copy, delete, size) share: reading one directory
// whole, hidden and system entries included, and telling links from the
// directories and files they point at.
#pragma once

#include <os2.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/open_directory.h"

class DirectorySearch;

// Every entry the walks look for: files and directories, hidden and system
// ones too (on Linux every dot-directory is hidden).
inline constexpr ULONG kAllEntries =
    FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY | FILE_ARCHIVED;

enum class EntryKind {
    kDirectory,  // a real directory: the walks go into it
    kFile,       // a plain file, or a pipe, socket or device listed like one
    kLink,       // a symbolic link, whatever it points at: never followed
};

struct TreeEntry {
    std::string name;
    ULONG attributes = 0;
    ULONGLONG size = 0;

    EntryKind Kind() const;
};

EntryKind KindOfAttributes(ULONG attributes);

// The entries of `directory` ("D:\A"; "D:\" at a root) except "." and "..",
// in the order the system returns them.  NO_ERROR for an empty directory;
// otherwise the code of the failed search.
APIRET ListDirectory(const std::string& directory, DirectorySearch& search,
                     std::vector<TreeEntry>& entries);

// What a depth-first walk over a tree does at each step (delete, measure).
// A step that returns a code other than NO_ERROR stops the walk with it.
struct TreeSteps {
    // A file or link in `directory`.
    std::function<APIRET(const dos::OpenDirectory& directory, const dos::WalkEntry& entry)> file;
    // A subdirectory that could not be opened or listed: NO_ERROR passes over it.
    std::function<APIRET(APIRET rc)> unreadable;
    // The subdirectory `hostName` of `directory`, after everything below it.
    std::function<APIRET(const dos::OpenDirectory& directory, const std::string& hostName)> left;
};

// Walks the tree below `directory` ("D:\A", or drive-relative), each level
// held open while its entries are visited, never through a link below it;
// `finalLink` says whether `directory` itself may be reached through one.
// Returns the code of a step that stopped it, or of the top directory's
// failure.
APIRET WalkTree(const std::string& directory, dos::FinalLink finalLink, const TreeSteps& steps);

// directory + "\" + name, with a single backslash after a root ("D:\").
std::string JoinPath(const std::string& directory, const std::string& name);

// The drive letter of a drive number, 1 = A.
inline char DriveLetter(ULONG drive) {
    return static_cast<char>('A' + drive - 1);
}

// "C:" + a drive-relative path ("\A\B"); "C:\" for the root ("" or "\").
std::string OnDrive(ULONG drive, const std::string& relativePath);
