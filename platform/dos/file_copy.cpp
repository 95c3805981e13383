// DosCopy: data, extended attributes and last-write time.
//
// A copy never destroys data: the new content is written to an unnamed file
// in the target's directory and only given the target's name when complete,
// so a failed copy leaves the previous target as it was and no partial file.
#include "case_index.h"
#include "errno_map.h"
#include "fault_injection.h"
#include "file_attributes.h"
#include "path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kFallbackBuffer = 256 * 1024;
constexpr ULONG kKnownOptions = DCPY_EXISTING | DCPY_APPEND | DCPY_FAILEAS;

// Closes a descriptor when it goes out of scope.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }

  private:
    int fd_;
};

APIRET WriteError(int err) {
    return err == EIO ? ERROR_WRITE_FAULT : dos::ApiretFromErrno(err);
}
APIRET ReadError(int err) {
    return err == EIO ? ERROR_READ_FAULT : dos::ApiretFromErrno(err);
}

APIRET CopyByReading(int in, int out, off_t length) {
    std::vector<char> buffer(kFallbackBuffer);
    off_t done = 0;
    while (done < length) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return ReadError(errno);
        }
        if (got == 0)
            break;
        for (ssize_t written = 0; written < got;) {
            const ssize_t n =
                write(out, buffer.data() + written, static_cast<size_t>(got - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return WriteError(n < 0 ? errno : ENOSPC);
            written += n;
        }
        done += got;
    }
    return NO_ERROR;
}

// Copies length bytes from the current offsets, in the kernel where it can
// (sharing extents on file systems that offer it).
APIRET CopyData(int in, int out, off_t length) {
    if (int err = dos::TakeFault(dos::FaultPoint::kCopyRead))
        return ReadError(err);
    if (int err = dos::TakeFault(dos::FaultPoint::kCopyWrite))
        return WriteError(err);
    off_t done = 0;
    while (done < length) {
        const ssize_t n =
            copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(length - done), 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == 0)
            break;  // the source became shorter
        if (errno == EINTR)
            continue;
        if (done == 0 &&
            (errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS))
            return CopyByReading(in, out, length);
        return WriteError(errno);
    }
    return NO_ERROR;
}

// Copies the user.* extended attributes; losing them is an error only when
// the caller asked for DCPY_FAILEAS.
APIRET CopyExtendedAttributes(int in, int out, bool failOnLoss) {
    char names[4096];
    const ssize_t size = flistxattr(in, names, sizeof names);
    if (size <= 0)
        return NO_ERROR;
    std::vector<char> value;
    for (const char* name = names; name < names + size;
         name += std::char_traits<char>::length(name) + 1) {
        if (std::string_view(name).rfind("user.", 0) != 0)
            continue;
        const ssize_t length = fgetxattr(in, name, nullptr, 0);
        if (length < 0)
            continue;
        value.resize(static_cast<size_t>(length));
        if (fgetxattr(in, name, value.data(), value.size()) != length)
            continue;
        if (fsetxattr(out, name, value.data(), value.size(), 0) != 0) {
            if (errno == ENOSPC)
                return ERROR_DISK_FULL;
            if (failOnLoss)
                return ERROR_EAS_NOT_SUPPORTED;
        }
    }
    return NO_ERROR;
}

// The process's file-creation mask, read once: umask() itself would change it.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("Umask:", 0) == 0)
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
        return static_cast<mode_t>(0777);  // unknown: always set the mode
    }();
    return mask;
}

std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    char name[64];
    std::snprintf(name, sizeof name, ".~bvcopy-%d-%u", static_cast<int>(getpid()), counter++);
    return name;
}

// The file being written beside the target; unnamed when the file system
// allows it, else under a temporary name that is removed on failure.
struct PendingFile {
    Fd fd;
    int directory = -1;
    std::string temporaryName;  // empty for an unnamed file

    ~PendingFile() {
        if (!temporaryName.empty())
            unlinkat(directory, temporaryName.c_str(), 0);
    }
};

APIRET CreatePending(int directory, mode_t mode, PendingFile& pending) {
    pending.directory = directory;
    int fd = openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) {
        pending.fd.reset(fd);
        return NO_ERROR;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return WriteError(errno);
    const std::string name = TemporaryName();
    fd = openat(directory, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return WriteError(errno);
    pending.fd.reset(fd);
    pending.temporaryName = name;
    return NO_ERROR;
}

// Names an O_TMPFILE file.  Linking the descriptor itself needs a privilege
// that most users lack; the /proc path works for everyone but costs a lookup.
bool LinkUnnamedFile(int fd, int directory, const std::string& name) {
    static std::atomic<bool> emptyPathWorks{true};
    if (emptyPathWorks.load(std::memory_order_relaxed)) {
        if (linkat(fd, "", directory, name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT && errno != EPERM)
            return false;
        emptyPathWorks = false;
    }
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, self, directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the complete file its name, replacing the target only when asked.
APIRET Commit(PendingFile& pending, const std::string& name, bool replace) {
    if (int err = dos::TakeFault(dos::FaultPoint::kCopyCommit))
        return WriteError(err);
    const int directory = pending.directory;
    if (pending.temporaryName.empty()) {
        const std::string linkName = replace ? TemporaryName() : name;
        if (!LinkUnnamedFile(pending.fd.get(), directory, linkName))
            return errno == EEXIST ? ERROR_ACCESS_DENIED : WriteError(errno);
        if (!replace)
            return NO_ERROR;
        pending.temporaryName = linkName;
    }
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (renameat2(directory, pending.temporaryName.c_str(), directory, name.c_str(), flags) != 0)
        return errno == EEXIST ? ERROR_ACCESS_DENIED : WriteError(errno);
    pending.temporaryName.clear();
    return NO_ERROR;
}

APIRET WriteContent(int source, const struct stat& sourceStat, int oldTarget,
                    const struct stat& targetStat, ULONG options, int out) {
    const bool failOnLoss = options & DCPY_FAILEAS;
    if (oldTarget >= 0) {
        // Appending: the old content first, and the old target's attributes.
        if (APIRET rc = CopyData(oldTarget, out, targetStat.st_size); rc != NO_ERROR)
            return rc;
        if (APIRET rc = CopyData(source, out, sourceStat.st_size); rc != NO_ERROR)
            return rc;
        return CopyExtendedAttributes(oldTarget, out, failOnLoss);
    }
    if (APIRET rc = CopyData(source, out, sourceStat.st_size); rc != NO_ERROR)
        return rc;
    if (APIRET rc = CopyExtendedAttributes(source, out, failOnLoss); rc != NO_ERROR)
        return rc;
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    if (futimens(out, times) != 0)
        return WriteError(errno);
    return NO_ERROR;
}

// A symbolic link is copied as a link with the same target text, written
// beside the target and renamed into place like a file, so a tree copy never
// reaches through a link to data outside the tree.
APIRET CopyLink(const dos::ResolvedPath& from, const dos::ResolvedPath& to, ULONG options) {
    std::string linkText(PATH_MAX, '\0');
    const ssize_t length = readlink(from.hostPath.c_str(), linkText.data(), linkText.size());
    if (length < 0)
        return ReadError(errno);
    linkText.resize(static_cast<size_t>(length));
    Fd directory(open(dos::ParentHostPath(to).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        return ERROR_PATH_NOT_FOUND;
    const std::string name = to.hostPath.substr(to.hostPath.rfind('/') + 1);
    struct stat targetStat;
    const bool exists =
        fstatat(directory.get(), name.c_str(), &targetStat, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists) {
        if (to.hostPath == from.hostPath || S_ISDIR(targetStat.st_mode) ||
            dos::IsReadOnly(targetStat) || !(options & DCPY_EXISTING))
            return ERROR_ACCESS_DENIED;
    }
    const std::string temporary = TemporaryName();
    if (symlinkat(linkText.c_str(), directory.get(), temporary.c_str()) != 0)
        return WriteError(errno);
    const unsigned flags = exists ? 0 : RENAME_NOREPLACE;
    if (renameat2(directory.get(), temporary.c_str(), directory.get(), name.c_str(), flags) != 0) {
        const int err = errno;
        unlinkat(directory.get(), temporary.c_str(), 0);
        return err == EEXIST ? ERROR_ACCESS_DENIED : WriteError(err);
    }
    if (!exists)
        dos::NoteNameAdded(dos::ParentHostPath(to), name, directory.get());
    return NO_ERROR;
}

bool IsLink(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

APIRET DosCopy(PCSZ pszOld, PCSZ pszNew, ULONG ulOptions) {
    if (!pszOld || !pszNew || (ulOptions & ~kKnownOptions))
        return ERROR_INVALID_PARAMETER;
    dos::ResolvedPath from, to;
    if (APIRET rc = dos::ResolveOs2Name(pszOld, dos::LastComponent::kLookUp, from); rc != NO_ERROR)
        return rc;
    if (APIRET rc = dos::ResolveOs2Name(pszNew, dos::LastComponent::kLookUp, to); rc != NO_ERROR)
        return rc;
    if (to.relativePath.empty())
        return ERROR_ACCESS_DENIED;
    // Appending reads through a link: the data is what is asked for.
    if (!(ulOptions & DCPY_APPEND) && IsLink(from.hostPath))
        return CopyLink(from, to, ulOptions);

    // Non-blocking, so a named pipe among the files cannot stall the copy.
    Fd source(open(from.hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (source.get() < 0)
        return dos::PathError(errno, from);
    struct stat sourceStat;
    if (fstat(source.get(), &sourceStat) != 0)
        return ReadError(errno);
    // Trees are copied by the caller, entry by entry; devices and pipes have
    // no content to copy.
    if (!S_ISREG(sourceStat.st_mode))
        return ERROR_ACCESS_DENIED;

    Fd directory(open(dos::ParentHostPath(to).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        return ERROR_PATH_NOT_FOUND;
    const std::string name = to.hostPath.substr(to.hostPath.rfind('/') + 1);
    struct stat targetStat;
    const bool exists = fstatat(directory.get(), name.c_str(), &targetStat, 0) == 0;
    if (exists) {
        const bool same =
            targetStat.st_dev == sourceStat.st_dev && targetStat.st_ino == sourceStat.st_ino;
        if (same || S_ISDIR(targetStat.st_mode) || dos::IsReadOnly(targetStat))
            return ERROR_ACCESS_DENIED;
        if (!(ulOptions & (DCPY_EXISTING | DCPY_APPEND)))
            return ERROR_ACCESS_DENIED;
    }
    const bool append = exists && (ulOptions & DCPY_APPEND);
    Fd oldTarget(append ? openat(directory.get(), name.c_str(), O_RDONLY | O_CLOEXEC) : -1);
    if (append && oldTarget.get() < 0)
        return dos::ApiretFromErrno(errno);

    const mode_t mode = (append ? targetStat.st_mode : sourceStat.st_mode) & 0777;
    PendingFile pending;
    if (APIRET rc = CreatePending(directory.get(), mode, pending); rc != NO_ERROR)
        return rc;
    if (APIRET rc = WriteContent(source.get(), sourceStat, oldTarget.get(), targetStat, ulOptions,
                                 pending.fd.get());
        rc != NO_ERROR)
        return rc;
    // The mode last, so a read-only source does not block writing the copy;
    // usually the mask already gave the file its mode.
    if ((mode & ~ProcessUmask()) != mode && fchmod(pending.fd.get(), mode) != 0)
        return WriteError(errno);
    if (APIRET rc = Commit(pending, name, exists); rc != NO_ERROR)
        return rc;
    if (!exists)
        dos::NoteNameAdded(dos::ParentHostPath(to), name, directory.get());
    return NO_ERROR;
}
