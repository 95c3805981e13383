// ReadVolumeLabels.
#include "fileops/volume_labels.h"

#include <cstring>

namespace {

// Asks the disk driver whether the drive's medium can be taken out.
bool IsRemovableDrive(ULONG drive) {
    BYTE parameters[2] = {0, static_cast<BYTE>(drive - 1)};
    ULONG parameterLength = sizeof(parameters);
    BIOSPARAMETERBLOCK device{};
    BYTE data[40]{};
    ULONG dataLength = sizeof(data);
    APIRET rc = DosDevIOCtl(static_cast<HFILE>(-1), IOCTL_DISK, DSK_GETDEVICEPARAMS, parameters,
                            sizeof(parameters), &parameterLength, data, sizeof(data), &dataLength);
    if (rc != NO_ERROR)
        return false;
    std::memcpy(&device, data, sizeof(device));
    return (device.fsDeviceAttr & DEVATTR_NONREMOVABLE) == 0;
}

void ReadOneLabel(FSINFO& entry, ULONG drive) {
    entry = FSINFO{};
    DosError(FERR_DISABLEHARDERR);
    APIRET rc = DosQueryFSInfo(drive, FSIL_VOLSER, &entry, sizeof(entry));
    DosError(FERR_ENABLEHARDERR);
    if (rc == NO_ERROR)
        return;
    // A failed query may have written part of the block.
    entry = FSINFO{};
    if (IsRemovableDrive(drive)) {
        entry.vol.cch = 1;
        entry.vol.szVolLabel[0] = '?';
    }
}

}  // namespace

PCSZ VolumeLabels::LabelText(ULONG drive) const {
    if (drive < 1 || drive > kDriveLetterCount)
        return "";
    return entries[drive - 1].vol.szVolLabel;
}

void ReadVolumeLabels(VolumeLabels& labels, ULONG firstDrive, LabelRange range) {
    if (firstDrive < 1 || firstDrive > kDriveLetterCount)
        return;
    ULONG lastDrive = range == LabelRange::kOneDrive ? firstDrive : kDriveLetterCount;
    for (ULONG drive = firstDrive; drive <= lastDrive; ++drive)
        ReadOneLabel(labels.entries[drive - 1], drive);
}
