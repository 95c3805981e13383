#include "file_status.h"

#include "errno_map.h"
#include "file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

namespace dos {

namespace {

constexpr unsigned kStatMask = STATX_BASIC_STATS | STATX_BTIME;

void Fill(const struct statx& sx, ULONG attributes, FILESTATUS3& status) {
    const bool directory = S_ISDIR(sx.stx_mode);
    const bool hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
    ToFDateFTime(hasBirth ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec, status.fdateCreation,
                 status.ftimeCreation);
    ToFDateFTime(sx.stx_atime.tv_sec, status.fdateLastAccess, status.ftimeLastAccess);
    ToFDateFTime(sx.stx_mtime.tv_sec, status.fdateLastWrite, status.ftimeLastWrite);
    status.cbFile = directory ? 0 : sx.stx_size;
    status.cbFileAlloc = directory ? 0 : sx.stx_blocks * 512;
    if (directory)
        attributes |= FILE_DIRECTORY;
    if (!(sx.stx_mode & S_IWUSR))
        attributes |= FILE_READONLY;
    status.attrFile = attributes;
}

bool IsSet(FDATE date) {
    return date.day != 0 || date.month != 0 || date.year != 0;
}

bool TimesFrom(const FILESTATUS3& status, struct timespec times[2]) {
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    time_t t;
    if (IsSet(status.fdateLastAccess)) {
        if (!FromFDateFTime(status.fdateLastAccess, status.ftimeLastAccess, t))
            return false;
        times[0] = {t, 0};
    }
    if (IsSet(status.fdateLastWrite)) {
        if (!FromFDateFTime(status.fdateLastWrite, status.ftimeLastWrite, t))
            return false;
        times[1] = {t, 0};
    }
    return true;
}

}  // namespace

APIRET CheckStandardRequest(ULONG level, PCVOID buffer, ULONG size) {
    if (level != FIL_STANDARD)
        return ERROR_INVALID_LEVEL;
    if (!buffer)
        return ERROR_INVALID_PARAMETER;
    if (size < sizeof(FILESTATUS3))
        return ERROR_BUFFER_OVERFLOW;
    return NO_ERROR;
}

APIRET QueryPathStatus(const std::string& hostPath, FILESTATUS3& status) {
    ULONG attributes = 0;
    if (APIRET rc = QueryAttributes(hostPath, attributes); rc != NO_ERROR)
        return rc;
    struct statx sx;
    if (statx(AT_FDCWD, hostPath.c_str(), 0, kStatMask, &sx) != 0 &&
        statx(AT_FDCWD, hostPath.c_str(), AT_SYMLINK_NOFOLLOW, kStatMask, &sx) != 0)
        return ApiretFromErrno(errno);
    Fill(sx, attributes & (FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED | FILE_LINK), status);
    return NO_ERROR;
}

APIRET QueryHandleStatus(int fd, FILESTATUS3& status) {
    struct statx sx;
    if (statx(fd, "", AT_EMPTY_PATH, kStatMask, &sx) != 0)
        return ApiretFromErrno(errno);
    char value[256];
    const ssize_t size = fgetxattr(fd, kDosAttribName, value, sizeof value);
    const ULONG stored = size >= 0 ? ParseDosAttrib(value, static_cast<size_t>(size)) : 0;
    Fill(sx, stored & kXattrAttributes, status);
    return NO_ERROR;
}

APIRET SetPathTimes(const std::string& hostPath, const FILESTATUS3& status) {
    struct timespec times[2];
    if (!TimesFrom(status, times))
        return ERROR_INVALID_PARAMETER;
    if (utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return ApiretFromErrno(errno);
    return NO_ERROR;
}

APIRET SetHandleTimes(int fd, const FILESTATUS3& status) {
    struct timespec times[2];
    if (!TimesFrom(status, times))
        return ERROR_INVALID_PARAMETER;
    if (futimens(fd, times) != 0)
        return ApiretFromErrno(errno);
    return NO_ERROR;
}

}  // namespace dos
