// ReadVolumeLabels.
#include "fileops/volume_labels.h"

#include <cstring>

namespace {

// Asks the disk driver whether the drive's medium can be taken out.
bool IsRemovableDrive(ULONG drive) {
    // The second byte is the zero-based unit, so drive 1 (A:) is unit 0.
    BYTE parameters[2] = {0, static_cast<BYTE>(drive - 1)};
    ULONG parameterLength = sizeof(parameters);
    BIOSPARAMETERBLOCK device{};
    BYTE data[40]{};
    ULONG dataLength = sizeof(data);
    APIRET rc = DosDevIOCtl(static_cast<HFILE>(-1), IOCTL_DISK, DSK_GETDEVICEPARAMS, parameters,
                            sizeof(parameters), &parameterLength, data, sizeof(data), &dataLength);
    // A drive whose parameters cannot be read counts as not removable, so its failed label stays
    // empty rather than "?".
    if (rc != NO_ERROR)
        return false;
    std::memcpy(&device, data, sizeof(device));
    return (device.fsDeviceAttr & DEVATTR_NONREMOVABLE) == 0;
}

// Asked without the cache's lock: a slow drive must not hold up its readers.
FSINFO ReadOneLabel(ULONG drive) {
    FSINFO entry{};
    // With hard errors disabled, a drive without a medium returns a code instead of raising the
    // system's error prompt.
    DosError(FERR_DISABLEHARDERR);
    APIRET rc = DosQueryFSInfo(drive, FSIL_VOLSER, &entry, sizeof(entry));
    DosError(FERR_ENABLEHARDERR);
    if (rc == NO_ERROR)
        return entry;
    // A failed query may have written part of the block.
    entry = FSINFO{};
    // A failing removable drive, usually one with no medium, shows "?"; a failing fixed drive
    // keeps the all-zero block and so an empty label.
    if (IsRemovableDrive(drive)) {
        entry.vol.cch = 1;
        entry.vol.szVolLabel[0] = '?';
    }
    return entry;
}

bool IsDriveLetter(ULONG drive) {
    // Only 1 to 26 are accepted, because entries_ is indexed by drive - 1 and 0 or 27 would fall
    // outside it.
    return drive >= 1 && drive <= kDriveLetterCount;
}

}  // namespace

std::string VolumeLabels::LabelText(ULONG drive) const {
    const FSINFO entry = Entry(drive);
    // strnlen is bounded by the field size, so a label that fills the field without a terminator
    // still ends; cch is not used here.
    return std::string(entry.vol.szVolLabel,
                       strnlen(entry.vol.szVolLabel, sizeof entry.vol.szVolLabel));
}

FSINFO VolumeLabels::Entry(ULONG drive) const {
    if (!IsDriveLetter(drive))
        return FSINFO{};
    std::lock_guard lock(mutex_);
    // The block is copied out under the lock, so a Store on another thread never yields a
    // half-written entry.
    return entries_[drive - 1];
}

void VolumeLabels::Store(ULONG drive, const FSINFO& entry) {
    if (!IsDriveLetter(drive))
        return;
    std::lock_guard lock(mutex_);
    entries_[drive - 1] = entry;
}

void ReadVolumeLabels(VolumeLabels& labels, ULONG firstDrive, LabelRange range) {
    if (!IsDriveLetter(firstDrive))
        return;
    // With kThroughZ, firstDrive 3 reads C: through Z:, which is 24 drives.
    ULONG lastDrive = range == LabelRange::kOneDrive ? firstDrive : kDriveLetterCount;
    // Each read runs without the lock; only Store takes it, and only once per drive.
    for (ULONG drive = firstDrive; drive <= lastDrive; ++drive)
        labels.Store(drive, ReadOneLabel(drive));
}
