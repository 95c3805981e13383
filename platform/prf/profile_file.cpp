#include "profile_file.h"

#include "prf_trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

namespace os2prf {

namespace {

constexpr mode_t kNewProfileMode = 0644;

// Closes a descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool ReadAll(int fd, std::string& out) {
    char buffer[16384];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out.append(buffer, static_cast<size_t>(got));
    }
}

// Locks the side file of a profile for one read-modify-write; a rename
// replaces the profile itself, so its own inode cannot carry the lock.
class SideLock {
  public:
    explicit SideLock(const std::filesystem::path& profile)
        : fd_(open((profile.parent_path() / ("." + profile.filename().string() + ".lock")).c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC, kNewProfileMode)) {
        if (!fd_.valid())
            return;
        int rc;
        do {
            rc = flock(fd_.get(), LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        locked_ = rc == 0;
    }
    bool locked() const { return locked_; }

  private:
    FileDescriptor fd_;
    bool locked_ = false;
};

}  // namespace

bool ProfileFile::FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
}

ProfileFile::FileStamp ProfileFile::StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return FileStamp{};
    return FileStamp{true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

void ProfileFile::ReloadIfChanged() {
    if (StampOf(path_) == stamp_)
        return;
    // Stamp and text come from the same open file, so a replacement between
    // the two cannot pair one file's stamp with another's text.
    FileDescriptor fd(open(path_.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    std::string text;
    if (!fd.valid() || fstat(fd.get(), &info) != 0 || !ReadAll(fd.get(), text)) {
        contents_ = ProfileContents();
        stamp_ = FileStamp{};
        return;
    }
    size_t damagedLines = 0;
    contents_ = ParseProfileText(text, &damagedLines);
    if (damagedLines > 0)
        TraceProfile(path_, "skipped " + std::to_string(damagedLines) + " damaged lines");
    stamp_ = FileStamp{true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::optional<ProfileValue> ProfileFile::Find(std::string_view application, std::string_view key) {
    std::lock_guard guard(mutex_);
    ReloadIfChanged();
    const ProfileValue* value = contents_.Find(application, key);
    if (!value)
        return std::nullopt;
    return *value;
}

bool ProfileFile::Update(const std::function<void(ProfileContents&)>& change) {
    std::lock_guard guard(mutex_);
    SideLock lock(path_);
    if (!lock.locked()) {
        TraceProfile(path_, std::string("cannot lock: ") + std::strerror(errno));
        return false;
    }
    ReloadIfChanged();
    ProfileContents changed = contents_;
    change(changed);
    if (!ReplaceOnDisk(changed))
        return false;
    contents_ = std::move(changed);
    stamp_ = StampOf(path_);
    unsynced_ = durability_ == Durability::OnClose;
    return true;
}

bool ProfileFile::ReplaceOnDisk(const ProfileContents& contents) {
    struct stat existing {};
    mode_t mode = kNewProfileMode;
    if (stat(path_.c_str(), &existing) == 0) {
        // A read-only profile stays unwritten even for root, as the platform
        // enforces read-only itself.
        if ((existing.st_mode & S_IWUSR) == 0) {
            TraceProfile(path_, "read-only, not written");
            return false;
        }
        mode = existing.st_mode & 07777;
    }
    // A profile reached through a symbolic link is replaced where the link
    // points, so the link itself stays.
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(path_, error);
    if (error) {
        TraceProfile(path_, "cannot resolve: " + error.message());
        return false;
    }
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) {
        TraceProfile(path_, std::string("cannot create a temporary file: ") + std::strerror(errno));
        return false;
    }
    bool written = WriteAll(fd.get(), FormatProfileText(contents)) && fchmod(fd.get(), mode) == 0 &&
                   (durability_ == Durability::OnClose || fsync(fd.get()) == 0);
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        TraceProfile(path_, std::string("not written: ") + std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    return true;
}

void ProfileFile::Sync() {
    std::lock_guard guard(mutex_);
    if (!unsynced_)
        return;
    // The file's data, then the directory entry that the rename changed.
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(path_, error);
    for (const auto& path : {target, target.parent_path()}) {
        FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.valid())
            fsync(fd.get());
    }
    unsynced_ = false;
}

}  // namespace os2prf
