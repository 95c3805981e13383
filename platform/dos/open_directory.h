// A directory held open for a tree walk: its entries are listed, opened,
// deleted and removed relative to it, so no path is resolved per entry and no
// extended attribute is read.  The platform's rules hold as in DosDelete and
// DosDeleteDir: read-only refuses, a link is never gone through, the current
// directory of a drive is never removed.
#pragma once

#include <os2.h>

#include <dirent.h>

#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct WalkEntry {
    enum class Kind {
        kDirectory,  // a real directory
        kFile,       // a plain file, or a pipe, socket or device
        kLink,       // a symbolic link, whatever it points at
    };
    std::string hostName;
    Kind kind = Kind::kFile;
    ULONGLONG size = 0;     // files only
    bool readOnly = false;  // files only: the owner write bit is clear
};

// Takes over a directory descriptor just opened as a stream, when the owner
// may list it (or, with `listing` false, look names up in it); otherwise
// closes it: ERROR_ACCESS_DENIED.
APIRET AdoptDirectoryFd(int fd, bool listing, DIR*& dir);

// Whether a walk may begin at a directory reached through a link in the
// place named: measuring may, emptying never does.
enum class FinalLink { kFollow, kRefuse };

class OpenDirectory {
  public:
    OpenDirectory() = default;
    ~OpenDirectory();
    OpenDirectory(OpenDirectory&& other) noexcept;
    OpenDirectory& operator=(OpenDirectory&& other) noexcept;
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;

    // Opens a directory named in OS/2 terms ("D:\A", "\A" on the current drive).
    // The codes are DosFindFirst's: ERROR_PATH_NOT_FOUND (also for a link
    // refused), ERROR_ACCESS_DENIED when the owner may not list it,
    // ERROR_FILENAME_EXCED_RANGE.
    APIRET Open(std::string_view os2Path, FinalLink finalLink);
    // Opens the subdirectory `hostName` of `parent`, never through a link in
    // its place (ERROR_PATH_NOT_FOUND); ERROR_FILENAME_EXCED_RANGE when its
    // OS/2 path would be too long to name.
    APIRET OpenChild(const OpenDirectory& parent, const std::string& hostName);

    // Every entry but "." and ".."; an entry that vanishes meanwhile is left out.
    APIRET List(std::vector<WalkEntry>& entries);

    // Deletes a file or link entry; a read-only file is ERROR_ACCESS_DENIED.
    APIRET DeleteEntry(const WalkEntry& entry) const;
    // Removes an emptied subdirectory, as DosDeleteDir does.
    APIRET RemoveChildDirectory(const std::string& hostName) const;

    // "D:\A\B", the path this directory has in OS/2 terms.
    const std::string& Os2Path() const { return os2Path_; }

  private:
    std::string ChildRelativePath(const std::string& hostName) const;

    DIR* dir_ = nullptr;
    char drive_ = 0;
    std::string os2Path_;
    std::string relativePath_;  // host names below the root, "/"-separated
};

}  // namespace dos
