// CopyEngine: one copy or move run over the marked records of a pane.
#include "fileops/copy_engine.h"

#include <strings.h>

#include <cstring>
#include <optional>

#include "fileops/copy_messages.h"
#include "fileops/copy_progress.h"
#include "fileops/copy_tree.h"
#include "fileops/drive_services.h"
#include "fileops/error_text.h"
#include "fileops/file_mover.h"
#include "fileops/tree_walk.h"
#include "fileops/workers.h"
#include "panels/file_list_fills.h"
#include "panels/file_record.h"
#include "panels/status_texts.h"
#include "state/app_state.h"
#include "state/program_windows.h"

namespace {

// Room for a full path plus its terminating zero, the buffer DosEditName writes into.
constexpr ULONG kNameBufferSize = CCHMAXPATH + 1;

std::string WithoutTrailingBackslash(std::string text) {
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// Either spelling of the parent entry counts.
bool IsParentRecord(const FileRecord& record) {
    return std::strcmp(record.displayName, "..\\") == 0 ||
           std::strcmp(record.displayName, "..") == 0;
}

void Unmark(HWND container, PRECORDCORE record) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
               MPFROM2SHORT(FALSE, static_cast<USHORT>(CRA_SELECTED)));
}

// With no record the search starts at CMA_FIRST; otherwise it returns the next record after
// `after` with that emphasis, or null at the end.
PRECORDCORE QueryEmphasis(HWND container, PRECORDCORE after, ULONG emphasis) {
    PVOID from = after ? static_cast<PVOID>(after) : reinterpret_cast<PVOID>(CMA_FIRST);
    return static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORDEMPHASIS, MPFROMP(from),
                               MPFROMSHORT(static_cast<USHORT>(emphasis)))));
}

PRECORDCORE NextMarked(HWND container, PRECORDCORE after) {
    return QueryEmphasis(container, after, CRA_SELECTED);
}

// The totals of the marked records, when they are all files: a tree's size
// is not known before it has been walked.
struct MarkedTotals {
    std::optional<ULONG> files;
    std::optional<ULONGLONG> bytes;
};

// A single dropped record counts alone, otherwise every marked record; any directory empties both
// totals. Example: marked files of 100 and 50 bytes give {2, 150}.
MarkedTotals TotalsOfRun(const CopyMoveRequest& request) {
    ULONG files = 0;
    ULONGLONG bytes = 0;
    auto add = [&](PRECORDCORE record) {
        const FileRecord& file = *AsFileRecord(record);
        ++files;
        bytes += file.size;
        return KindOfAttributes(file.attributes) != EntryKind::kDirectory;
    };
    if (request.singleRecord != nullptr) {
        if (!add(request.singleRecord))
            return {};
        return {files, bytes};
    }
    for (PRECORDCORE record = NextMarked(request.sourceContainer, nullptr); record;
         record = NextMarked(request.sourceContainer, record)) {
        if (!add(record))
            return {};
    }
    return {files, bytes};
}

class CopyRun {
  public:
    // destinationPart_ is declared before mover_, so it is built before mover_ receives it;
    // reordering the fields would hand mover_ a string not yet constructed.
    CopyRun(AppState& state, const CopyMoveRequest& request, const MarkedTotals& totals)
        : state_(state),
          request_(request),
          container_(request.sourceContainer),
          destinationPart_(request.destination.substr(0, request.destinationLength)),
          mover_(destinationPart_),
          progress_(state, request.kind, totals.files, totals.bytes) {}

    CopyRunEnd Run();

  private:
    enum class Step { kNext, kStop, kEndEarly };

    bool DrivesReady() const;
    void DecideSameDirectory();
    PRECORDCORE NextRecord(PRECORDCORE current) const;
    Step HandleRecord(FileRecord& record);
    Step CopyDirectory(FileRecord& record);
    Step TransferFile(FileRecord& record);
    APIRET Transfer(FileRecord& record, bool replace);
    APIRET CreateDestinationAndRetry(FileRecord& record, bool& stop);
    APIRET ReplaceExistingTarget(FileRecord& record, bool& stop);
    bool FlushMoves();
    void Finish();
    CopyRunEnd EndEarly();

    bool IsMove() const { return request_.kind == CopyKind::kMove; }
    bool FromTree() const { return container_ == state_.treeContainer; }

    AppState& state_;
    const CopyMoveRequest& request_;
    HWND container_;
    std::string destinationPart_;  // the destination's characters that count
    std::string editPattern_;
    std::string targetPath_;
    std::string sourcePath_;
    std::string targetName_;
    // Stays true when no record was taken, which Finish reports as no files selected.
    bool nothingDone_ = true;
    // Set once a directory was created, by a tree copy or for the destination, so Finish can
    // redisplay the source path.
    bool treeChanged_ = false;
    bool sameDirectory_ = true;  // false: the result shows in the file list
    FileMover mover_;
    CopyProgress progress_;
};

bool CopyRun::DrivesReady() const {
    if (request_.destination.empty())
        return false;
    return DriveReady(DriveOfLetter(request_.destination[0])) && DriveReady(state_.sourceDrive);
}

// Only when the compared path has exactly destinationLength characters can the flag change; it
// turns false when the source path begins with the destination's characters, compared without
// case. Example: source "C:\WORK" and destination "c:\work" with length 7, from the file list,
// give false.
void CopyRun::DecideSameDirectory() {
    const std::string& comparison = FromTree() ? request_.destination : state_.sourcePath;
    if (request_.destinationLength != comparison.size())
        return;
    sameDirectory_ = state_.sourcePath.size() < request_.destinationLength ||
                     strncasecmp(state_.sourcePath.c_str(), request_.destination.c_str(),
                                 request_.destinationLength) != 0;
}

// A dropped record is returned once and then null; marked records follow the container's order. In
// a move the parent entry is skipped, and a dropped parent yields nothing at all.
PRECORDCORE CopyRun::NextRecord(PRECORDCORE current) const {
    // A move never takes the parent directory's record along.
    auto taken = [this](PRECORDCORE record) {
        return record == nullptr || !IsMove() || !IsParentRecord(*AsFileRecord(record));
    };
    if (request_.singleRecord != nullptr) {
        PRECORDCORE dropped = current == nullptr ? request_.singleRecord : nullptr;
        return taken(dropped) ? dropped : nullptr;
    }
    PRECORDCORE next = NextMarked(container_, current);
    while (!taken(next))
        next = NextMarked(container_, next);
    return next;
}

CopyRunEnd CopyRun::Run() {
    if (!DrivesReady())
        return CopyRunEnd::kEndedEarly;
    // The pattern loses its trailing backslash, as the names it is applied to do.
    editPattern_ = WithoutTrailingBackslash(request_.editPattern);
    DecideSameDirectory();
    for (PRECORDCORE current = NextRecord(nullptr); current != nullptr;
         current = NextRecord(current)) {
        // The wait pointer is only set while this program's frame is active, so another program's
        // pointer is left alone.
        if (WinQueryActiveWindow(HWND_DESKTOP) == state_.frame)
            ShowSystemPointer(SPTR_WAIT);
        nothingDone_ = false;
        Step step = HandleRecord(*AsFileRecord(current));
        // kEndEarly leaves without Finish, so the list is neither refilled nor the status
        // rewritten; kStop still finishes.
        if (step == Step::kEndEarly)
            return EndEarly();
        if (step == Step::kStop)
            break;
    }
    Finish();
    return CopyRunEnd::kFinished;
}

CopyRun::Step CopyRun::HandleRecord(FileRecord& record) {
    targetPath_ = destinationPart_;
    // A root such as "D:\" already ends in a backslash; "D:\WORK" gets one added, giving
    // "D:\WORK\NAME".
    const bool root = request_.destinationLength == 3 && request_.destination[1] == ':';
    if (!root)
        targetPath_ += '\\';
    const std::string name = WithoutTrailingBackslash(record.displayName);
    targetName_ = name;
    // Only copies rename: DosEditName applies the pattern to the name, so "*.BAK" turns "A.TXT"
    // into "A.BAK"; a move keeps each name.
    if (!IsMove() && !editPattern_.empty()) {
        BYTE edited[kNameBufferSize];
        if (APIRET rc = DosEditName(1, name.c_str(), editPattern_.c_str(), edited, sizeof edited);
            rc != NO_ERROR) {
            ShowFailure(state_.frame, rc);
            return Step::kStop;
        }
        targetName_ = reinterpret_cast<const char*>(edited);
    }
    targetPath_ += targetName_;
    sourcePath_ = JoinPath(state_.sourcePath, name);
    // A link is copied and moved as the link itself, whatever it points at.
    if (KindOfAttributes(record.attributes) == EntryKind::kDirectory)
        return CopyDirectory(record);
    return TransferFile(record);
}

CopyRun::Step CopyRun::CopyDirectory(FileRecord& record) {
    // A directory cannot be moved: the moves so far are flushed, a notice shows and the run ends
    // without Finish.
    if (IsMove()) {
        FlushMoves();
        ShowDirectoryMoveNotice(state_.frame);
        return Step::kEndEarly;
    }
    std::string shownName = record.displayName;
    // Outside the tree the name loses a trailing backslash for the question.
    if (!FromTree())
        shownName = WithoutTrailingBackslash(shownName);
    if (!ConfirmTreeCopy(state_.frame, shownName))
        return Step::kEndEarly;
    ShowSystemPointer(SPTR_WAIT);
    // The record loses its mark only when the whole tree was copied; treeChanged_ is set whatever
    // the result.
    if (CopyTree(state_.sourceDrive, record.fullPath, targetPath_, state_.frame, &progress_) ==
        TreeCopyResult::kCopied)
        Unmark(container_, &record.core);
    treeChanged_ = true;
    return Step::kNext;
}

// One file or link: copied, or moved (by a rename or a durable copy whose
// source goes with the next flush).
APIRET CopyRun::Transfer(FileRecord& record, bool replace) {
    progress_.Starting(targetName_, record.size);
    APIRET rc;
    if (IsMove()) {
        FileMover::How how;
        // A rename is complete at once, so its record is unmarked here; a move done by copying is
        // unmarked by FlushMoves once its source has been deleted.
        rc = mover_.Move(sourcePath_, targetPath_, replace, &record.core, how);
        if (rc == NO_ERROR && how == FileMover::How::kRenamed)
            Unmark(container_, &record.core);
    } else {
        rc = DosCopy(sourcePath_.c_str(), targetPath_.c_str(), replace ? DCPY_EXISTING : 0);
        if (rc == NO_ERROR)
            Unmark(container_, &record.core);
    }
    if (rc == NO_ERROR)
        progress_.Done();
    return rc;
}

CopyRun::Step CopyRun::TransferFile(FileRecord& record) {
    // Errors are handled in order: a missing path may be created and retried, an existing target
    // may be replaced, and anything else left shows its message and stops the run. A full batch of
    // moves is flushed before the next record.
    APIRET rc = Transfer(record, request_.copyOption == kCopyReplaceExisting);
    bool stop = false;
    if (rc == ERROR_PATH_NOT_FOUND)
        rc = CreateDestinationAndRetry(record, stop);
    if (!stop && rc == ERROR_ACCESS_DENIED)
        rc = ReplaceExistingTarget(record, stop);
    if (!stop && rc != NO_ERROR) {
        ShowFailure(state_.frame, rc);
        stop = true;
    }
    if (!stop && mover_.BatchFull() && !FlushMoves())
        stop = true;
    return stop ? Step::kStop : Step::kNext;
}

// The destination does not exist: only its last component is created, when
// the user agrees; a missing parent fails with its error.
APIRET CopyRun::CreateDestinationAndRetry(FileRecord& record, bool& stop) {
    // Pending moves go to disk before the question, so their sources are gone before anything else
    // changes. A refused question returns the original error without stop, and TransferFile then
    // shows it and stops.
    if (!FlushMoves()) {
        stop = true;
        return ERROR_PATH_NOT_FOUND;
    }
    if (!ConfirmCreateDestination(state_.frame))
        return ERROR_PATH_NOT_FOUND;
    if (APIRET rc = DosCreateDir(destinationPart_.c_str(), nullptr); rc != NO_ERROR) {
        ShowFailure(state_.frame, rc);
        stop = true;
        return rc;
    }
    // Rebuilt from the new directory and the target name with one backslash.
    targetPath_ = destinationPart_ + '\\' + targetName_;
    APIRET rc = Transfer(record, request_.copyOption == kCopyReplaceExisting);
    treeChanged_ = true;
    // A copy on one drive into a created directory is shown by refilling the file list.
    if (!IsMove() && state_.sourceDrive == state_.destinationDrive)
        sameDirectory_ = false;
    return rc;
}

// The target exists.  An ordinary file may be replaced when the user agrees;
// a read-only, hidden or system file, a directory or a link never is.
APIRET CopyRun::ReplaceExistingTarget(FileRecord& record, bool& stop) {
    FILESTATUS3 status{};
    // Ordinary means no attribute bit other than archive: read-only, hidden, system or directory
    // bits all refuse, and so does a target that cannot be queried.
    const bool ordinary =
        DosQueryPathInfo(targetPath_.c_str(), FIL_STANDARD, &status, sizeof status) == NO_ERROR &&
        (status.attrFile & ~FILE_ARCHIVED) == 0;
    if (!ordinary)
        return ERROR_ACCESS_DENIED;
    // stop is set before the flush and the question, so a failed flush or a declined replace ends
    // the run without a second message from TransferFile.
    stop = true;
    if (!FlushMoves())
        return ERROR_ACCESS_DENIED;
    if (!ConfirmReplace(state_.frame, record.displayName))
        return NO_ERROR;
    ShowSystemPointer(SPTR_WAIT);
    APIRET rc = Transfer(record, true);
    // A failed replacement is shown here and NO_ERROR returned with stop still set, so
    // TransferFile neither shows it again nor goes on; success clears stop and the run continues.
    if (rc != NO_ERROR)
        ShowFailure(state_.frame, rc);
    else
        stop = false;
    return NO_ERROR;
}

// The copies of the moves so far go to disk before their sources are
// deleted; a source whose delete failed keeps its mark.
bool CopyRun::FlushMoves() {
    if (!mover_.HasPending())
        return true;
    // Each record whose source was deleted loses its mark through this callback.
    APIRET rc = mover_.Flush([this](PRECORDCORE record) { Unmark(container_, record); });
    if (rc == NO_ERROR)
        return true;
    ShowFailure(state_.frame, rc);
    return false;
}

CopyRunEnd CopyRun::EndEarly() {
    // Only the progress display is restored; the file list and status lines stay as they were.
    progress_.Restore();
    return CopyRunEnd::kEndedEarly;
}

void CopyRun::Finish() {
    FlushMoves();
    // Nothing taken, for instance no marks or only the parent entry in a move, gives the no-files
    // message.
    if (nothingDone_)
        ShowError(state_.frame, kErrorNoFilesSelected);
    const char sourceLetter = DriveLetter(state_.sourceDrive);
    // The lower-case form is derived from DriveLetter's result: 'C' - 'A' + 'a' gives 'c', so
    // either case of the target's drive matches.
    if (treeChanged_ && !targetPath_.empty() &&
        (targetPath_[0] == sourceLetter || targetPath_[0] == sourceLetter - 'A' + 'a'))
        WinSendMsg(state_.client, kMsgShowSourcePath, nullptr, nullptr);
    // When the result shows in the file list, or after any move, the list is refilled and the
    // cursor sent back to the record that had it before; otherwise only the destination line is
    // rewritten.
    if (!sameDirectory_ || IsMove()) {
        PRECORDCORE cursored = QueryEmphasis(container_, nullptr, CRA_CURSORED);
        const std::string relocateName = cursored ? AsFileRecord(cursored)->displayName : "";
        RefillFileList(state_);
        StartRelocateCursor(state_, relocateName, container_);
    } else {
        progress_.Restore();
        ShowDestination(state_, state_.destinationDrive, state_.destinationPath);
    }
    ShowSourceDrive(state_, state_.sourceDrive);
    ShowSystemPointer(SPTR_ARROW);
    // A requesting object window is told to refresh after everything else.
    if (request_.refreshObjectWindow != NULLHANDLE)
        WinPostMsg(request_.refreshObjectWindow, MSG_OBJECT_REFRESH, nullptr, nullptr);
}

}  // namespace

CopyRunEnd CopyEngine(AppState& state, const CopyMoveRequest& request) {
    // The totals are taken from the marks as they stand before the run unmarks anything.
    CopyRun run(state, request, TotalsOfRun(request));
    return run.Run();
}
