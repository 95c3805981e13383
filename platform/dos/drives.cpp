// DosQueryCurrentDisk, DosSetDefaultDisk, DosQueryCurrentDir, DosSetCurrentDir.
#include "current_dirs.h"
#include "drive_map.h"
#include "name_mapping.h"
#include "path_resolve.h"

#include <sys/stat.h>

#include <cstring>

namespace {

bool DriveFromNumber(ULONG disknum, char& drive) {
    if (disknum == 0) {
        drive = dos::CurrentDriveLocation().drive;
        return true;
    }
    if (disknum > 26)
        return false;
    drive = static_cast<char>('A' + disknum - 1);
    return dos::FindDrive(drive).has_value();
}

std::string Os2FormOfRelative(const std::string& relative) {
    std::string os2;
    for (size_t start = 0; start < relative.size();) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (!os2.empty())
            os2 += '\\';
        dos::AppendHostNameAsOs2(std::string_view(relative).substr(start, end - start), os2);
        start = end + 1;
    }
    return os2;
}

}  // namespace

APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical) {
    if (!pdisknum || !plogical)
        return ERROR_INVALID_PARAMETER;
    *pdisknum = static_cast<ULONG>(dos::CurrentDriveLocation().drive - 'A' + 1);
    *plogical = dos::DriveMapBits();
    return NO_ERROR;
}

APIRET DosSetDefaultDisk(ULONG disknum) {
    char drive;
    if (disknum == 0 || !DriveFromNumber(disknum, drive))
        return ERROR_INVALID_DRIVE;
    dos::SetCurrentDrive(drive);
    return NO_ERROR;
}

APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf) {
    if (!pcbBuf)
        return ERROR_INVALID_PARAMETER;
    char drive;
    if (!DriveFromNumber(disknum, drive))
        return ERROR_INVALID_DRIVE;
    const std::string os2 = Os2FormOfRelative(dos::CurrentDirectoryOf(drive));
    const ULONG needed = static_cast<ULONG>(os2.size() + 1);
    if (!pBuf || *pcbBuf < needed) {
        *pcbBuf = needed;
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memcpy(pBuf, os2.c_str(), needed);
    *pcbBuf = needed;
    return NO_ERROR;
}

APIRET DosSetCurrentDir(PCSZ pszDir) {
    if (!pszDir)
        return ERROR_INVALID_PARAMETER;
    dos::ResolvedPath path;
    if (APIRET rc = dos::ResolveOs2Name(pszDir, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    struct stat st;
    if (stat(path.hostPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    dos::SetCurrentDirectoryOf(path.drive, path.relativePath);
    return NO_ERROR;
}
