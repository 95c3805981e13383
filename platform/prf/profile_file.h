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

class ProfileFile {
  public:
    explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

    // The value as the file holds it now (another process may have replaced it).
    std::optional<ProfileValue> Find(std::string_view application, std::string_view key);

    // Read-modify-write under the side lock: re-reads the file, applies the
    // change and replaces the file atomically. False when the file cannot be
    // written; the file on disk is then unchanged.
    bool Update(const std::function<void(ProfileContents&)>& change);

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
    std::mutex mutex_;  // guards contents_ and stamp_
    ProfileContents contents_;
    FileStamp stamp_;
};

}  // namespace os2prf
