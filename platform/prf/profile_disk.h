// The host side of one profile file: reading it only when it is a regular
// file (never blocking on a FIFO, never reading a device), replacing it
// atomically, keeping a damaged one, and the lock that serialises writers of
// different processes.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace os2prf {

// A bigger profile is taken as damaged rather than read into memory.
inline constexpr off_t kLargestProfile = off_t{16} << 20;

// Identity, type and age of what the profile's name reaches now.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const;
};

FileStamp StampOf(const std::filesystem::path& path);

enum class ReadOutcome {
    kMissing,   // nothing of that name: an empty profile
    kRead,      // text holds the whole file
    kTooLarge,  // a regular file over kLargestProfile
    kUnusable,  // anything else: problem says why, in words
};

struct ProfileRead {
    ReadOutcome outcome = ReadOutcome::kMissing;
    FileStamp stamp;
    std::string text;
    std::string problem;  // "is not a regular file", ...
};

ProfileRead ReadProfileFile(const std::filesystem::path& path);

// Writes the text beside the file the name reaches (a link's target) and
// renames it into place; syncNow forces it to the disk first. Refuses a
// target that exists and is not a regular file. False leaves the file as it
// was and no temporary file behind.
bool ReplaceProfileFile(const std::filesystem::path& path, std::string_view text, bool syncNow);
// Forces the file and the directory entry the rename changed to the disk.
void SyncProfileFile(const std::filesystem::path& path);

// The first free "<file>.damaged", "<file>.damaged.2", ... beside the file
// the name reaches; empty when none is free.
std::filesystem::path FreeDamagedName(const std::filesystem::path& path);
// Keeps the file the name reaches under `keep` (or the next free name when
// that was taken meanwhile): a second link to it, or a copy where the file
// system has no links. Returns the name used, empty on failure.
std::filesystem::path KeepDamagedFile(const std::filesystem::path& path,
                                      const std::filesystem::path& keep);

// Locks one profile for one read-modify-write against other processes. The
// lock file lives in the private runtime directory, named after the file the
// profile's name reaches, never beside the profile.
class SideLock {
  public:
    explicit SideLock(const std::filesystem::path& profile);
    ~SideLock();
    SideLock(const SideLock&) = delete;
    SideLock& operator=(const SideLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace os2prf
