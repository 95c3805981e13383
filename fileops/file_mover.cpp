// FileMover.
#include "fileops/file_mover.h"

namespace {

// One flush per this many files or bytes: each flush costs a journal commit,
// and what waits is never lost, only kept twice a little longer.
constexpr size_t kBatchFiles = 1000;
constexpr ULONGLONG kBatchBytes = 1ULL << 30;

ULONGLONG FileSize(const std::string& path) {
    FILESTATUS3 status{};
    if (DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status) != NO_ERROR)
        return 0;
    return status.cbFile;
}

}  // namespace

FileMover::FileMover(std::string targetDirectory) : targetDirectory_(std::move(targetDirectory)) {}

APIRET FileMover::Move(const std::string& source, const std::string& target, bool replace,
                       PRECORDCORE record, How& how) {
    APIRET rc = DosMove(source.c_str(), target.c_str());
    if (rc == NO_ERROR) {
        how = How::kRenamed;
        return NO_ERROR;
    }
    // A rename never replaces; an existing target that may be replaced, or
    // another file system, takes the copy.
    const bool copy = rc == ERROR_NOT_SAME_DEVICE || (rc == ERROR_ACCESS_DENIED && replace);
    if (!copy)
        return rc;
    rc = DosCopy(source.c_str(), target.c_str(), replace ? DCPY_EXISTING : 0);
    if (rc != NO_ERROR)
        return rc;
    how = How::kCopied;
    pending_.push_back({source, record});
    pendingBytes_ += FileSize(target);
    return NO_ERROR;
}

bool FileMover::BatchFull() const {
    return pending_.size() >= kBatchFiles || pendingBytes_ >= kBatchBytes;
}

APIRET FileMover::Flush(const std::function<void(PRECORDCORE)>& deleted) {
    if (pending_.empty())
        return NO_ERROR;
    std::vector<PendingSource> batch;
    batch.swap(pending_);
    pendingBytes_ = 0;
    if (APIRET rc = DosSyncFileSystem(targetDirectory_.c_str()); rc != NO_ERROR)
        return rc;
    for (const PendingSource& source : batch) {
        if (DosDelete(source.path.c_str()) == NO_ERROR)
            deleted(source.record);
    }
    return NO_ERROR;
}
