// One profile file on disk, shared by every handle of this process that opens
// it and safe against other processes writing it at the same time.
//
// Only a regular file is read or replaced. Anything else of the profile's
// name (a device, a FIFO, a directory, a dangling link, a file that cannot be
// read) makes a profile that cannot be used: it reads as empty, takes no
// write, and the user is told once. A damaged file gives what could be read
// and is kept as "<file>.damaged" before a new one replaces it.
#pragma once

#include "profile_contents.h"
#include "profile_disk.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace os2prf {

// When writes reach the disk: with every write, or when a handle is closed
// (a program writes many keys in one pass before closing).
enum class Durability { EachWrite, OnClose };

// One write: a value set, a key removed (no value) or an application removed
// (no key).
struct ProfileChange {
    std::string application;
    std::optional<std::string> key;
    std::optional<ProfileValue> value;

    void ApplyTo(ProfileContents& contents) const;
};

class ProfileFile {
  public:
    ProfileFile(std::filesystem::path path, Durability durability)
        : path_(std::move(path)), durability_(durability) {}

    const std::filesystem::path& path() const { return path_; }

    // The value as the file holds it now (another process may have replaced
    // it), with this process's writes not yet on disk.
    std::optional<ProfileValue> Find(std::string_view application, std::string_view key);

    // False, changing nothing, when the profile cannot be used or is
    // read-only. With Durability::EachWrite the file is replaced at once.
    bool Update(const ProfileChange& change);

    // Writes the changes not yet on disk and forces them to the disk (at the
    // close of a handle); false when they could not be written.
    bool Flush();

  private:
    enum class Condition { kUsable, kDamaged, kUnusable };

    void LoadIfChanged();
    void TakeRead(ProfileRead read);
    void MarkDamaged(const std::string& why);
    void Tell(const std::string& problem);
    bool Writable() const;
    bool WriteOut();
    void ForgetUnwritten();

    const std::filesystem::path path_;
    const Durability durability_;
    std::mutex mutex_;  // guards every member below
    bool loaded_ = false;
    FileStamp stamp_;
    Condition condition_ = Condition::kUsable;
    ProfileContents contents_;            // the file's contents with pending_ applied
    std::vector<ProfileChange> pending_;  // writes not yet on disk, in order
    std::filesystem::path damagedKeep_;   // where a damaged file is kept
    std::string told_;                    // the last problem the user was told of
    bool unsynced_ = false;
    std::string written_;  // the text of the last write, its memory kept for the next
};

}  // namespace os2prf
