// The cache of every drive letter's volume label, read by the drive buttons'
// hints and the volume label dialog.
#pragma once

#include <os2.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>

inline constexpr ULONG kDriveLetterCount = 26;

// The object window's thread rereads the labels while the main thread shows
// them, so every entry is read and replaced whole under the cache's lock.
// Entry n - 1 holds drive n (A: = 1) as DosQueryFSInfo's FSIL_VOLSER block;
// it starts all zero: every label empty.
class VolumeLabels {
  public:
    VolumeLabels() = default;
    // Inline, so that whatever copies the program's state needs no library.
    VolumeLabels(const VolumeLabels& other) { *this = other; }
    VolumeLabels& operator=(const VolumeLabels& other) {
        if (this != &other) {
            std::scoped_lock lock(mutex_, other.mutex_);
            std::copy(std::begin(other.entries_), std::end(other.entries_), std::begin(entries_));
        }
        return *this;
    }

    // The label text of a drive (1 = A:), "" for a number outside A: to Z:.
    std::string LabelText(ULONG drive) const;
    // The whole block of a drive; all zero outside A: to Z:.
    FSINFO Entry(ULONG drive) const;
    void Store(ULONG drive, const FSINFO& entry);

  private:
    mutable std::mutex mutex_;
    FSINFO entries_[kDriveLetterCount]{};  // guarded by mutex_
};

enum class LabelRange { kOneDrive, kThroughZ };

// Reads the label of `firstDrive` only, or of every drive from it to Z:.  A
// drive whose label cannot be read gets "?" when it is removable (no medium)
// and an empty label otherwise; the old label is never kept.
void ReadVolumeLabels(VolumeLabels& labels, ULONG firstDrive, LabelRange range);
