// What the tree walks (copy, delete, size) share: reading one directory
// whole, hidden and system entries included, and telling links from the
// directories and files they point at.
#pragma once

#include <os2.h>

#include <string>
#include <vector>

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

// directory + "\" + name, with a single backslash after a root ("D:\").
std::string JoinPath(const std::string& directory, const std::string& name);

// The drive letter of a drive number, 1 = A.
inline char DriveLetter(ULONG drive) {
    return static_cast<char>('A' + drive - 1);
}

// "C:" + a drive-relative path ("\A\B"); "C:\" for the root ("" or "\").
std::string OnDrive(ULONG drive, const std::string& relativePath);
