// The cache of every drive letter's volume label, read by the drive buttons'
// hints and the volume label dialog.
#pragma once

#include <os2.h>

inline constexpr ULONG kDriveLetterCount = 26;

// Entry n - 1 holds drive n (A: = 1) as DosQueryFSInfo's FSIL_VOLSER block;
// the label text is vol.szVolLabel.  Starts all zero: every label empty.
struct VolumeLabels {
    FSINFO entries[kDriveLetterCount]{};

    // The label text of a drive (1 = A:), "" for a number outside A: to Z:.
    PCSZ LabelText(ULONG drive) const;
};

enum class LabelRange { kOneDrive, kThroughZ };

// Reads the label of `firstDrive` only, or of every drive from it to Z:.  A
// drive whose label cannot be read gets "?" when it is removable (no medium)
// and an empty label otherwise; the old label is never kept.
void ReadVolumeLabels(VolumeLabels& labels, ULONG firstDrive, LabelRange range);
