// DosQueryFSInfo, DosSetFSInfo, DosDevIOCtl (disk device parameters), DosError.
#include "current_dirs.h"
#include "drive_map.h"

#include <sys/statvfs.h>

#include <cstring>

namespace {

constexpr size_t kMaxLabel = 11;
constexpr USHORT kSectorSize = 512;
constexpr BYTE kDeviceTypeFixed = 5;
constexpr BYTE kDeviceTypeOther = 7;

APIRET DriveOf(ULONG disknum, dos::DriveEntry& drive) {
    if (disknum > 26)
        return ERROR_INVALID_DRIVE;
    const char letter =
        disknum == 0 ? dos::CurrentDriveLocation().drive : static_cast<char>('A' + disknum - 1);
    auto found = dos::FindDrive(letter);
    if (!found)
        return ERROR_INVALID_DRIVE;
    drive = *found;
    return NO_ERROR;
}

APIRET QueryAllocation(const dos::DriveEntry& drive, FSALLOCATE& info) {
    struct statvfs vfs;
    if (statvfs(drive.hostRoot.c_str(), &vfs) != 0)
        return ERROR_NOT_READY;
    const unsigned long unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    info.idFileSystem = static_cast<ULONG>(vfs.f_fsid);
    info.cbSector = unit >= kSectorSize ? kSectorSize : static_cast<USHORT>(unit);
    info.cSectorUnit = static_cast<ULONG>(unit / info.cbSector);
    info.cUnit = vfs.f_blocks;
    info.cUnitAvail = vfs.f_bavail;
    return NO_ERROR;
}

void FillLabel(const std::string& label, FSINFO& info) {
    std::memset(&info, 0, sizeof info);
    const size_t length = std::min(label.size(), kMaxLabel);
    info.vol.cch = static_cast<BYTE>(length);
    std::memcpy(info.vol.szVolLabel, label.data(), length);
}

// Characters a volume label cannot hold.
bool ValidLabel(const std::string& label) {
    return label.find_first_of("*?/\\|.,;:+=<>[]\"") == std::string::npos;
}

}  // namespace

APIRET DosQueryFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf) {
    if (!pBuf)
        return ERROR_INVALID_PARAMETER;
    dos::DriveEntry drive;
    if (APIRET rc = DriveOf(disknum, drive); rc != NO_ERROR)
        return rc;
    if (infolevel == FSIL_ALLOC) {
        if (cbBuf < sizeof(FSALLOCATE))
            return ERROR_BUFFER_OVERFLOW;
        if (!dos::IsDriveReady(drive))
            return ERROR_NOT_READY;
        return QueryAllocation(drive, *static_cast<FSALLOCATE*>(pBuf));
    }
    if (infolevel == FSIL_VOLSER) {
        if (cbBuf < sizeof(FSINFO))
            return ERROR_BUFFER_OVERFLOW;
        if (!dos::IsDriveReady(drive))
            return ERROR_NOT_READY;
        FillLabel(dos::DriveLabel(drive), *static_cast<FSINFO*>(pBuf));
        return NO_ERROR;
    }
    return ERROR_INVALID_LEVEL;
}

APIRET DosSetFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf) {
    if (infolevel != FSIL_VOLSER)
        return ERROR_INVALID_LEVEL;
    if (!pBuf || cbBuf < 1)
        return ERROR_INVALID_PARAMETER;
    const auto* vol = static_cast<const VOLUMELABEL*>(pBuf);
    if (vol->cch > cbBuf - 1)
        return ERROR_INVALID_PARAMETER;
    const std::string label(vol->szVolLabel, strnlen(vol->szVolLabel, vol->cch));
    if (label.size() > kMaxLabel)
        return ERROR_LABEL_TOO_LONG;
    if (!ValidLabel(label))
        return ERROR_INVALID_NAME;
    dos::DriveEntry drive;
    if (APIRET rc = DriveOf(disknum, drive); rc != NO_ERROR)
        return rc;
    if (!dos::IsDriveReady(drive))
        return ERROR_NOT_READY;
    return dos::StoreDriveLabel(drive.letter, label);
}

APIRET DosDevIOCtl(HFILE /*hDevice: the unit is in the parameters*/, ULONG category, ULONG function,
                   PVOID pParams, ULONG cbParmLenMax, PULONG pcbParmLen, PVOID pData,
                   ULONG cbDataLenMax, PULONG pcbDataLen) {
    if (category != IOCTL_DISK)
        return ERROR_INVALID_CATEGORY;
    if (function != DSK_GETDEVICEPARAMS)
        return ERROR_INVALID_FUNCTION;
    if (!pParams || cbParmLenMax < 2 || !pData)
        return ERROR_INVALID_PARAMETER;
    if (cbDataLenMax < sizeof(BIOSPARAMETERBLOCK))
        return ERROR_BUFFER_OVERFLOW;
    const BYTE unit = static_cast<const BYTE*>(pParams)[1];
    dos::DriveEntry drive;
    if (APIRET rc = DriveOf(unit + 1u, drive); rc != NO_ERROR)
        return rc;

    BIOSPARAMETERBLOCK block{};
    block.usBytesPerSector = kSectorSize;
    block.bSectorsPerCluster = 8;
    block.cFATs = 2;
    block.bDeviceType = drive.removable ? kDeviceTypeOther : kDeviceTypeFixed;
    block.fsDeviceAttr = drive.removable ? 0 : DEVATTR_NONREMOVABLE;
    std::memcpy(pData, &block, sizeof block);
    if (pcbParmLen)
        *pcbParmLen = 2;
    if (pcbDataLen)
        *pcbDataLen = sizeof block;
    return NO_ERROR;
}

APIRET DosError(ULONG /*error: no hard-error popups exist here*/) {
    return NO_ERROR;
}
