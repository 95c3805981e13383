// DosOpen, DosRead, DosWrite, DosSetFilePtr, DosQueryFileInfo, DosSetFileInfo,
// DosClose, DosDupHandle.  A file handle is the host descriptor.
//
// Share modes are honoured among the handles of this process, which is where
// the program opens the same file twice (a file being appended to while its
// time stamp is set, for instance).
#include "errno_map.h"
#include "file_attributes.h"
#include "file_status.h"
#include "path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace {

constexpr ULONG kAccessMask = 0x0007;
constexpr ULONG kShareMask = 0x0070;
constexpr ULONG kOpenFlagsDasd = 0x8000;

struct OpenFile {
    dev_t device;
    ino_t inode;
    ULONG access;
    ULONG share;
};

// Guards openFiles: the open handles with their access and share modes.
std::mutex openFilesMutex;
std::map<int, OpenFile> openFiles;

bool Reads(ULONG access) {
    return access != OPEN_ACCESS_WRITEONLY;
}
bool Writes(ULONG access) {
    return access != OPEN_ACCESS_READONLY;
}
bool DeniesRead(ULONG share) {
    return share == OPEN_SHARE_DENYREAD || share == OPEN_SHARE_DENYREADWRITE;
}
bool DeniesWrite(ULONG share) {
    return share == OPEN_SHARE_DENYWRITE || share == OPEN_SHARE_DENYREADWRITE;
}

bool Conflicts(const OpenFile& a, const OpenFile& b) {
    return (Reads(a.access) && DeniesRead(b.share)) || (Writes(a.access) && DeniesWrite(b.share)) ||
           (Reads(b.access) && DeniesRead(a.share)) || (Writes(b.access) && DeniesWrite(a.share));
}

// Registers a handle unless it conflicts with one already open.
bool Register(int fd, const OpenFile& file) {
    std::lock_guard lock(openFilesMutex);
    for (const auto& [other, open] : openFiles)
        if (open.device == file.device && open.inode == file.inode && Conflicts(open, file))
            return false;
    openFiles[fd] = file;
    return true;
}

void Forget(int fd) {
    std::lock_guard lock(openFilesMutex);
    openFiles.erase(fd);
}

void CopyRegistration(int from, int to) {
    std::lock_guard lock(openFilesMutex);
    openFiles.erase(to);
    if (auto it = openFiles.find(from); it != openFiles.end())
        openFiles[to] = it->second;
}

bool ValidHandle(HFILE h) {
    return h <= static_cast<HFILE>(INT32_MAX) && fcntl(static_cast<int>(h), F_GETFD) != -1;
}

int HostFlags(ULONG access, ULONG fsOpenMode) {
    int flags = access == OPEN_ACCESS_READONLY    ? O_RDONLY
                : access == OPEN_ACCESS_WRITEONLY ? O_WRONLY
                                                  : O_RDWR;
    if (fsOpenMode & OPEN_FLAGS_NOINHERIT)
        flags |= O_CLOEXEC;
    if (fsOpenMode & OPEN_FLAGS_WRITE_THROUGH)
        flags |= O_DSYNC;
    return flags;
}

APIRET CreateFile(const dos::ResolvedPath& path, int flags, ULONG cbFile, ULONG attributes,
                  int& fd) {
    const mode_t mode = (attributes & FILE_READONLY) ? 0444 : 0666;
    fd = open(path.hostPath.c_str(), flags | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : dos::ApiretFromErrno(errno);
    if (cbFile > 0 && ftruncate(fd, cbFile) != 0) {
        const APIRET rc = dos::ApiretFromErrno(errno);
        close(fd);
        unlink(path.hostPath.c_str());
        return rc;
    }
    if (attributes & dos::kXattrAttributes) {
        const std::string text = dos::FormatDosAttrib(attributes & dos::kSettableAttributes);
        fsetxattr(fd, dos::kDosAttribName, text.data(), text.size(), 0);
    }
    return NO_ERROR;
}

APIRET OpenExisting(const dos::ResolvedPath& path, const struct stat& st, ULONG fsOpenFlags,
                    ULONG access, int flags, int& fd, ULONG& action) {
    const ULONG ifExists = fsOpenFlags & 0x0F;
    if (ifExists == OPEN_ACTION_FAIL_IF_EXISTS)
        return ERROR_OPEN_FAILED;
    // A named pipe or socket would block the caller or mean nothing here.
    if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
        return ERROR_ACCESS_DENIED;
    const bool replace = ifExists == OPEN_ACTION_REPLACE_IF_EXISTS;
    if ((Writes(access) || replace) && dos::IsReadOnly(st))
        return ERROR_ACCESS_DENIED;
    if (replace)
        flags |= O_TRUNC;
    fd = open(path.hostPath.c_str(), flags);
    if (fd < 0)
        return dos::PathError(errno, path);
    action = replace ? FILE_TRUNCATED : FILE_EXISTED;
    return NO_ERROR;
}

}  // namespace

APIRET DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 peaop2) {
    if (!pszFileName || !phf || !pulAction)
        return ERROR_INVALID_PARAMETER;
    if (peaop2)
        return ERROR_EAS_NOT_SUPPORTED;
    const ULONG access = fsOpenMode & kAccessMask;
    const ULONG share = fsOpenMode & kShareMask;
    if (access > OPEN_ACCESS_READWRITE)
        return ERROR_INVALID_ACCESS;
    if (share < OPEN_SHARE_DENYREADWRITE || (fsOpenMode & kOpenFlagsDasd))
        return ERROR_INVALID_PARAMETER;
    dos::ResolvedPath path;
    if (APIRET rc = dos::ResolveOs2Name(pszFileName, dos::LastComponent::kLookUp, path);
        rc != NO_ERROR)
        return rc;

    const int flags = HostFlags(access, fsOpenMode);
    int fd = -1;
    ULONG action = 0;
    struct stat st;
    if (stat(path.hostPath.c_str(), &st) == 0) {
        if (APIRET rc = OpenExisting(path, st, fsOpenFlags, access, flags, fd, action);
            rc != NO_ERROR)
            return rc;
    } else {
        if (errno != ENOENT)
            return dos::PathError(errno, path);
        if (!(fsOpenFlags & OPEN_ACTION_CREATE_IF_NEW))
            return dos::PathError(ENOENT, path);
        if (APIRET rc = CreateFile(path, flags, cbFile, ulAttribute, fd); rc != NO_ERROR)
            return rc;
        action = FILE_CREATED;
    }
    fstat(fd, &st);
    if (!Register(fd, {st.st_dev, st.st_ino, access, share})) {
        close(fd);
        return ERROR_SHARING_VIOLATION;
    }
    *phf = static_cast<HFILE>(fd);
    *pulAction = action;
    return NO_ERROR;
}

APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual) {
    if (!pBuffer || !pcbActual)
        return ERROR_INVALID_PARAMETER;
    *pcbActual = 0;
    ssize_t n;
    do {
        n = read(static_cast<int>(hFile), pBuffer, cbRead);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        if (errno == EBADF)
            return ERROR_INVALID_HANDLE;
        return errno == EIO ? ERROR_READ_FAULT : dos::ApiretFromErrno(errno);
    }
    *pcbActual = static_cast<ULONG>(n);
    return NO_ERROR;
}

APIRET DosWrite(HFILE hFile, PCVOID pBuffer, ULONG cbWrite, PULONG pcbActual) {
    if (!pBuffer || !pcbActual)
        return ERROR_INVALID_PARAMETER;
    *pcbActual = 0;
    const char* data = static_cast<const char*>(pBuffer);
    while (*pcbActual < cbWrite) {
        const ssize_t n = write(static_cast<int>(hFile), data + *pcbActual, cbWrite - *pcbActual);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (errno == EBADF)
                return ERROR_INVALID_HANDLE;
            return errno == EIO ? ERROR_WRITE_FAULT : dos::ApiretFromErrno(errno);
        }
        if (n == 0)
            return ERROR_DISK_FULL;
        *pcbActual += static_cast<ULONG>(n);
    }
    return NO_ERROR;
}

APIRET DosSetFilePtr(HFILE hFile, LONGLONG ib, ULONG method, PULONGLONG ibActual) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (method > FILE_END)
        return ERROR_INVALID_FUNCTION;
    // The host refuses a negative position without moving the pointer.
    const off_t at = lseek(static_cast<int>(hFile), ib, kWhence[method]);
    if (at < 0)
        return errno == EBADF ? ERROR_INVALID_HANDLE : ERROR_NEGATIVE_SEEK;
    if (ibActual)
        *ibActual = static_cast<ULONGLONG>(at);
    return NO_ERROR;
}

APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf) {
    if (APIRET rc = dos::CheckStandardRequest(ulInfoLevel, pInfo, cbInfoBuf); rc != NO_ERROR)
        return rc;
    if (!ValidHandle(hf))
        return ERROR_INVALID_HANDLE;
    return dos::QueryHandleStatus(static_cast<int>(hf), *static_cast<FILESTATUS3*>(pInfo));
}

APIRET DosSetFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf) {
    if (APIRET rc = dos::CheckStandardRequest(ulInfoLevel, pInfoBuf, cbInfoBuf); rc != NO_ERROR)
        return rc;
    if (!ValidHandle(hf))
        return ERROR_INVALID_HANDLE;
    return dos::SetHandleTimes(static_cast<int>(hf), *static_cast<const FILESTATUS3*>(pInfoBuf));
}

APIRET DosClose(HFILE hFile) {
    if (!ValidHandle(hFile))
        return ERROR_INVALID_HANDLE;
    Forget(static_cast<int>(hFile));
    close(static_cast<int>(hFile));
    return NO_ERROR;
}

APIRET DosDupHandle(HFILE hFile, PHFILE phfile2) {
    if (!phfile2)
        return ERROR_INVALID_PARAMETER;
    if (!ValidHandle(hFile))
        return ERROR_INVALID_HANDLE;
    const int from = static_cast<int>(hFile);
    int to;
    if (*phfile2 == kDupNewHandle) {
        to = dup(from);
    } else {
        if (*phfile2 > static_cast<HFILE>(INT32_MAX))
            return ERROR_INVALID_TARGET_HANDLE;
        to = dup2(from, static_cast<int>(*phfile2));
    }
    if (to < 0)
        return errno == EMFILE ? ERROR_TOO_MANY_OPEN_FILES : ERROR_INVALID_TARGET_HANDLE;
    if (to != from)
        CopyRegistration(from, to);
    *phfile2 = static_cast<HFILE>(to);
    return NO_ERROR;
}
