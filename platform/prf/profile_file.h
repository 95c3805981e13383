// One profile file on disk, shared by every handle of this process that opens
// it and safe against other processes writing it at the same time.
#pragma once

#include "profile_contents.h"

#include <sys/types.h>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace os2prf {

// When a replaced file reaches the disk: after every write, or once when the
// handle is closed (a program writes many keys in one pass before closing).
enum class Durability { EachWrite, OnClose };

class ProfileFile {
  public:
    ProfileFile(std::filesystem::path path, Durability durability)
        : path_(std::move(path)), durability_(durability) {}

    const std::filesystem::path& path() const { return path_; }

    // The value as the file holds it now (another process may have replaced it).
    std::optional<ProfileValue> Find(std::string_view application, std::string_view key);

    // Read-modify-write under the side lock: re-reads the file, applies the
    // change and replaces the file atomically. False when the file cannot be
    // written; the file on disk is then unchanged.
    bool Update(const std::function<void(ProfileContents&)>& change);

    // Forces the writes made so far to the disk (at the close of a handle).
    void Sync();

  private:
    // Identity and age of the file as last read, to notice another writer.
    struct FileStamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};

        bool operator==(const FileStamp& other) const;
    };

    static FileStamp StampOf(const std::filesystem::path& path);
    void ReloadIfChanged();
    bool ReplaceOnDisk(const ProfileContents& contents);

    const std::filesystem::path path_;
    const Durability durability_;
    std::mutex mutex_;  // guards contents_, stamp_ and unsynced_
    ProfileContents contents_;
    FileStamp stamp_;
    bool unsynced_ = false;
};

}  // namespace os2prf
