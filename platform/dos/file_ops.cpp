// DosDelete, DosDeleteDir, DosCreateDir, DosMove, DosSyncFileSystem, DosQueryPathInfo,
// DosSetPathInfo.
//
// Read-only is enforced here, so it holds for a process running as root, and
// a symbolic link is removed as itself, never through to its target.
#include "case_index.h"
#include "current_dirs.h"
#include "errno_map.h"
#include "fault_injection.h"
#include "file_attributes.h"
#include "file_status.h"
#include "path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

APIRET Resolve(PCSZ path, dos::LastComponent last, dos::ResolvedPath& out) {
    if (!path)
        return ERROR_INVALID_PARAMETER;
    return dos::ResolveOs2Name(path, last, out);
}

}  // namespace

APIRET DosDelete(PCSZ pszFile) {
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszFile, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    struct stat st;
    if (lstat(path.hostPath.c_str(), &st) != 0)
        return dos::PathError(errno, path);
    if (S_ISDIR(st.st_mode) || dos::IsReadOnly(st))
        return ERROR_ACCESS_DENIED;
    if (unlink(path.hostPath.c_str()) != 0)
        return dos::PathError(errno, path);
    return NO_ERROR;
}

APIRET DosDeleteDir(PCSZ pszDir) {
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszDir, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    if (path.relativePath.empty())
        return ERROR_ACCESS_DENIED;
    struct stat st;
    if (lstat(path.hostPath.c_str(), &st) != 0)
        return ERROR_PATH_NOT_FOUND;
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (stat(path.hostPath.c_str(), &target) != 0 || !S_ISDIR(target.st_mode))
            return ERROR_PATH_NOT_FOUND;
        return unlink(path.hostPath.c_str()) == 0 ? NO_ERROR : dos::ApiretFromErrno(errno);
    }
    if (!S_ISDIR(st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    if (dos::IsReadOnly(st))
        return ERROR_ACCESS_DENIED;
    if (dos::CurrentDirectoryOf(path.drive) == path.relativePath)
        return ERROR_CURRENT_DIRECTORY;
    if (rmdir(path.hostPath.c_str()) != 0)
        return dos::ApiretFromErrno(errno);
    return NO_ERROR;
}

APIRET DosCreateDir(PCSZ pszDirName, PEAOP2 peaop2) {
    if (peaop2)
        return ERROR_EAS_NOT_SUPPORTED;
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszDirName, dos::LastComponent::kLiteral, path); rc != NO_ERROR)
        return rc;
    if (path.relativePath.empty())
        return ERROR_ACCESS_DENIED;
    if (mkdir(path.hostPath.c_str(), 0777) != 0)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : dos::ApiretFromErrno(errno);
    const std::string parent = dos::ParentHostPath(path);
    dos::NoteNameAdded(parent, path.hostPath.substr(path.hostPath.rfind('/') + 1));
    return NO_ERROR;
}

APIRET DosMove(PCSZ pszOld, PCSZ pszNew) {
    dos::ResolvedPath from, to;
    if (APIRET rc = Resolve(pszOld, dos::LastComponent::kLookUp, from); rc != NO_ERROR)
        return rc;
    if (APIRET rc = Resolve(pszNew, dos::LastComponent::kLiteral, to); rc != NO_ERROR)
        return rc;
    if (from.drive != to.drive)
        return ERROR_NOT_SAME_DEVICE;
    if (from.relativePath.empty() || to.relativePath.empty())
        return ERROR_ACCESS_DENIED;
    struct stat st;
    if (lstat(from.hostPath.c_str(), &st) != 0)
        return dos::PathError(errno, from);
    if (from.hostPath == to.hostPath)
        return NO_ERROR;
    // Never replaces: an existing target is refused as OS/2 refuses it.
    if (renameat2(AT_FDCWD, from.hostPath.c_str(), AT_FDCWD, to.hostPath.c_str(),
                  RENAME_NOREPLACE) != 0) {
        if (errno == ENOENT)
            return ERROR_PATH_NOT_FOUND;
        if (errno == EINVAL)
            return ERROR_ACCESS_DENIED;
        return dos::ApiretFromErrno(errno);
    }
    dos::NoteNameAdded(dos::ParentHostPath(to), to.hostPath.substr(to.hostPath.rfind('/') + 1));
    return NO_ERROR;
}

APIRET DosSyncFileSystem(PCSZ pszPath) {
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszPath, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    const int fd = open(path.hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return dos::PathError(errno, path);
    int result = syncfs(fd);
    int err = errno;
    if (int injected = dos::TakeFault(dos::FaultPoint::kSyncFileSystem)) {
        result = -1;
        err = injected;
    }
    close(fd);
    if (result != 0)
        return err == EIO ? ERROR_WRITE_FAULT : dos::ApiretFromErrno(err);
    return NO_ERROR;
}

APIRET DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf) {
    if (APIRET rc = dos::CheckStandardRequest(ulInfoLevel, pInfoBuf, cbInfoBuf); rc != NO_ERROR)
        return rc;
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszPathName, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    FILESTATUS3 status{};
    if (APIRET rc = dos::QueryPathStatus(path.hostPath, status); rc != NO_ERROR)
        return rc == ERROR_FILE_NOT_FOUND ? dos::PathError(ENOENT, path) : rc;
    *static_cast<FILESTATUS3*>(pInfoBuf) = status;
    return NO_ERROR;
}

APIRET DosSetPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf,
                      ULONG /*flOptions: every change is written at once*/) {
    if (APIRET rc = dos::CheckStandardRequest(ulInfoLevel, pInfoBuf, cbInfoBuf); rc != NO_ERROR)
        return rc;
    dos::ResolvedPath path;
    if (APIRET rc = Resolve(pszPathName, dos::LastComponent::kLookUp, path); rc != NO_ERROR)
        return rc;
    const auto& status = *static_cast<const FILESTATUS3*>(pInfoBuf);
    struct stat st;
    if (lstat(path.hostPath.c_str(), &st) != 0)
        return dos::PathError(errno, path);
    // Times first: a read-only bit set by the same call must not block them.
    if (APIRET rc = dos::SetPathTimes(path.hostPath, status); rc != NO_ERROR)
        return rc;
    return dos::SetAttributes(path.hostPath, status.attrFile);
}
