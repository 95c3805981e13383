// OpenDirectory: the tree walks' view of one directory, reached through its
// descriptor (openat, fstatat, unlinkat).
#include "open_directory.h"

#include "current_dirs.h"
#include "errno_map.h"
#include "file_attributes.h"
#include "name_mapping.h"
#include "path_resolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace dos {

namespace {

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

WalkEntry::Kind KindOfMode(mode_t mode) {
    if (S_ISLNK(mode))
        return WalkEntry::Kind::kLink;
    return S_ISDIR(mode) ? WalkEntry::Kind::kDirectory : WalkEntry::Kind::kFile;
}

}  // namespace

OpenDirectory::~OpenDirectory() {
    if (dir_)
        closedir(dir_);
}

OpenDirectory::OpenDirectory(OpenDirectory&& other) noexcept
    : dir_(std::exchange(other.dir_, nullptr)),
      drive_(other.drive_),
      os2Path_(std::move(other.os2Path_)),
      relativePath_(std::move(other.relativePath_)) {}

OpenDirectory& OpenDirectory::operator=(OpenDirectory&& other) noexcept {
    if (this != &other) {
        if (dir_)
            closedir(dir_);
        dir_ = std::exchange(other.dir_, nullptr);
        drive_ = other.drive_;
        os2Path_ = std::move(other.os2Path_);
        relativePath_ = std::move(other.relativePath_);
    }
    return *this;
}

APIRET AdoptDirectoryFd(int fd, bool listing, DIR*& dir) {
    if (!OwnerMayList(fd, listing)) {
        close(fd);
        return ERROR_ACCESS_DENIED;
    }
    dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return NO_ERROR;
}

APIRET OpenDirectory::Open(std::string_view os2Path, FinalLink finalLink) {
    ResolvedPath resolved;
    if (APIRET rc = ResolveOs2Name(os2Path, LastComponent::kLookUp, resolved); rc != NO_ERROR)
        return rc;
    const int noFollow = finalLink == FinalLink::kRefuse ? O_NOFOLLOW : 0;
    const int fd = open(resolved.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
    if (fd < 0)
        return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    drive_ = resolved.drive;
    relativePath_ = resolved.relativePath;
    os2Path_ = HostToOs2Path(resolved.hostPath).value_or(std::string(os2Path));
    return AdoptDirectoryFd(fd, true, dir_);
}

APIRET OpenDirectory::OpenChild(const OpenDirectory& parent, const std::string& hostName) {
    std::string os2Path = parent.os2Path_;
    if (os2Path.empty() || os2Path.back() != '\\')
        os2Path += '\\';
    AppendHostNameAsOs2(hostName, os2Path);
    if (os2Path.size() >= CCHMAXPATH)
        return ERROR_FILENAME_EXCED_RANGE;
    const int fd = openat(dirfd(parent.dir_), hostName.c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    drive_ = parent.drive_;
    relativePath_ = parent.ChildRelativePath(hostName);
    os2Path_ = std::move(os2Path);
    return AdoptDirectoryFd(fd, true, dir_);
}

std::string OpenDirectory::ChildRelativePath(const std::string& hostName) const {
    return relativePath_.empty() ? hostName : relativePath_ + '/' + hostName;
}

// The type the directory reports spares a stat for directories and links;
// files are statted for their size and read-only bit.
APIRET OpenDirectory::List(std::vector<WalkEntry>& entries) {
    entries.clear();
    rewinddir(dir_);
    const int fd = dirfd(dir_);
    errno = 0;
    while (const dirent* d = readdir(dir_)) {
        if (IsDotEntry(d->d_name))
            continue;
        WalkEntry entry;
        entry.hostName = d->d_name;
        if (d->d_type == DT_DIR) {
            entry.kind = WalkEntry::Kind::kDirectory;
        } else if (d->d_type == DT_LNK) {
            entry.kind = WalkEntry::Kind::kLink;
        } else {
            struct stat st;
            if (fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno == ENOENT) {
                    errno = 0;
                    continue;
                }
                return ApiretFromErrno(errno);
            }
            entry.kind = KindOfMode(st.st_mode);
            if (entry.kind == WalkEntry::Kind::kFile) {
                entry.size = static_cast<ULONGLONG>(st.st_size);
                entry.readOnly = IsReadOnly(st);
            }
        }
        entries.push_back(std::move(entry));
    }
    return errno == 0 ? NO_ERROR : ApiretFromErrno(errno);
}

APIRET OpenDirectory::DeleteEntry(const WalkEntry& entry) const {
    if (entry.kind == WalkEntry::Kind::kDirectory || entry.readOnly)
        return ERROR_ACCESS_DENIED;
    if (unlinkat(dirfd(dir_), entry.hostName.c_str(), 0) != 0)
        return ApiretFromErrno(errno);
    return NO_ERROR;
}

APIRET OpenDirectory::RemoveChildDirectory(const std::string& hostName) const {
    const int fd = dirfd(dir_);
    struct stat st;
    if (fstatat(fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode))
        return ERROR_PATH_NOT_FOUND;
    if (IsReadOnly(st))
        return ERROR_ACCESS_DENIED;
    if (CurrentDirectoryOf(drive_) == ChildRelativePath(hostName))
        return ERROR_CURRENT_DIRECTORY;
    if (unlinkat(fd, hostName.c_str(), AT_REMOVEDIR) != 0)
        return ApiretFromErrno(errno);
    return NO_ERROR;
}

}  // namespace dos
