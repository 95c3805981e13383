#include "profile_disk.h"

#include "dos/runtime_dir.h"
#include "prf_trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace os2prf {

namespace {

constexpr mode_t kNewProfileMode = 0644;
constexpr int kDamagedNameTries = 9;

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

// Reads at most `limit` + 1 bytes, so that a file that grew past the limit
// (or never ends) is noticed without reading it whole.
bool ReadBounded(int fd, std::string& out, size_t limit) {
    char buffer[65536];
    while (out.size() <= limit) {
        size_t want = std::min(sizeof buffer, limit + 1 - out.size());
        ssize_t got = read(fd, buffer, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

FileStamp StampOfStat(const struct stat& info) {
    return FileStamp{true, info.st_dev, info.st_ino, info.st_mode, info.st_size, info.st_mtim};
}

std::filesystem::path ReachedFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target;
}

ProfileRead Unusable(FileStamp stamp, std::string problem) {
    ProfileRead read;
    read.outcome = ReadOutcome::kUnusable;
    read.stamp = stamp;
    read.problem = std::move(problem);
    return read;
}

std::string DanglingLinkProblem(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink(path, error);
    return "is a symbolic link to " + target.string() + ", which does not exist";
}

bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    FileDescriptor in(open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!in.valid())
        return false;
    FileDescriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.valid())
        return false;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return fsync(out.get()) == 0;
        if (got < 0 || !WriteAll(out.get(), std::string_view(buffer, static_cast<size_t>(got)))) {
            unlink(to.c_str());
            return false;
        }
    }
}

// FNV-1a: a short, stable file name for a path.
std::string PathDigest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           mode == other.mode && size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
}

FileStamp StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 || lstat(path.c_str(), &info) == 0)
        return StampOfStat(info);
    return FileStamp{};
}

ProfileRead ReadProfileFile(const std::filesystem::path& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT)
            return ProfileRead{};
        return Unusable(FileStamp{}, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (S_ISLNK(link.st_mode) && errno == ENOENT)
            return Unusable(StampOfStat(link), DanglingLinkProblem(path));
        return Unusable(StampOfStat(link),
                        std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(info.st_mode))
        return Unusable(StampOfStat(info), "is not a regular file");
    // The owner's read bit is the platform's own rule, as the write bit is
    // for read-only: it holds for root too.
    if ((info.st_mode & S_IRUSR) == 0)
        return Unusable(StampOfStat(info), "cannot be read (no read permission)");
    // O_NONBLOCK: should a FIFO take the file's place meanwhile, opening it
    // must not wait for a writer.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return Unusable(StampOfStat(info),
                        std::string("cannot be read (") + std::strerror(errno) + ")");
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Unusable(StampOfStat(info), "is not a regular file");
    ProfileRead read;
    read.stamp = StampOfStat(info);
    if (info.st_size > kLargestProfile) {
        read.outcome = ReadOutcome::kTooLarge;
        return read;
    }
    // One allocation for the whole file, not a doubling per chunk.
    read.text.reserve(static_cast<size_t>(info.st_size) + 1);
    if (!ReadBounded(fd.get(), read.text, static_cast<size_t>(kLargestProfile)))
        return Unusable(read.stamp, std::string("cannot be read (") + std::strerror(errno) + ")");
    read.outcome = read.text.size() > static_cast<size_t>(kLargestProfile) ? ReadOutcome::kTooLarge
                                                                           : ReadOutcome::kRead;
    if (read.outcome == ReadOutcome::kTooLarge)
        read.text.clear();
    return read;
}

bool ReplaceProfileFile(const std::filesystem::path& path, std::string_view text, bool syncNow) {
    struct stat existing {};
    // A dangling link is never written through: its target may lie on a
    // disk that is not there now.
    if (lstat(path.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode) &&
        stat(path.c_str(), &existing) != 0) {
        TraceProfile(path, "a dangling link, not written through");
        return false;
    }
    std::filesystem::path target = ReachedFile(path);
    mode_t mode = kNewProfileMode;
    if (lstat(target.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            TraceProfile(path, "not a regular file, not replaced");
            return false;
        }
        mode = existing.st_mode & 07777;
    }
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) {
        TraceProfile(path, std::string("cannot create a temporary file: ") + std::strerror(errno));
        return false;
    }
    bool written = WriteAll(fd.get(), text) && fchmod(fd.get(), mode) == 0 &&
                   (!syncNow || fsync(fd.get()) == 0);
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        TraceProfile(path, std::string("not written: ") + std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    return true;
}

void SyncProfileFile(const std::filesystem::path& path) {
    std::filesystem::path target = ReachedFile(path);
    for (const auto& each : {target, target.parent_path()}) {
        FileDescriptor fd(open(each.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (fd.valid())
            fsync(fd.get());
    }
}

std::filesystem::path FreeDamagedName(const std::filesystem::path& path) {
    std::filesystem::path target = ReachedFile(path);
    for (int n = 1; n <= kDamagedNameTries; ++n) {
        std::filesystem::path name = target;
        name += n == 1 ? ".damaged" : ".damaged." + std::to_string(n);
        struct stat info {};
        if (lstat(name.c_str(), &info) != 0 && errno == ENOENT)
            return name;
    }
    return {};
}

std::filesystem::path KeepDamagedFile(const std::filesystem::path& path,
                                      const std::filesystem::path& keep) {
    std::filesystem::path target = ReachedFile(path);
    std::filesystem::path name = keep.empty() ? FreeDamagedName(path) : keep;
    while (!name.empty()) {
        if (link(target.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            return CopyFile(target, name) ? name : std::filesystem::path();
        name = FreeDamagedName(path);
    }
    return {};
}

SideLock::SideLock(const std::filesystem::path& profile) {
    auto directory = dos::PrivateRuntimeDirectory("prf");
    if (!directory) {
        TraceProfile(profile, "no private runtime directory: written without the side lock");
        return;
    }
    std::string name = *directory + "/" + PathDigest(ReachedFile(profile).string()) + ".lock";
    fd_ = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

SideLock::~SideLock() {
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace os2prf
