// RunAppend: the Append dialog's run.
#include "fileops/append_run.h"

#include <strings.h>

#include "fileops/drive_services.h"
#include "fileops/error_text.h"
#include "fileops/tree_walk.h"
#include "fileops/workers.h"
#include "panels/file_record.h"
#include "panels/status_texts.h"
#include "state/app_state.h"

namespace {

// DCPY_EXISTING lets DosCopy write to a target that exists, and DCPY_APPEND adds the source to its
// end instead of replacing it.
constexpr ULONG kAppendOptions = DCPY_EXISTING | DCPY_APPEND;

// The part of the target after the destination path and one separator: the
// target's name when it lies in the destination directory.
std::string NameAfterDestination(const AppState& state, const std::string& target) {
    // Example: with destinationPath "D:\WORK" (7 characters) the name starts at 8, so
    // "D:\WORK\BVappend.txt" gives "BVappend.txt"; a target no longer than that gives "".
    const size_t start = state.destinationPath.size() + 1;
    return target.size() > start ? target.substr(start) : "";
}

// The target is opened or created, so the first separator also creates a missing target that
// DosCopy then appends to; the separator goes after the current end and the file is closed
// whatever the write returned.
APIRET WriteSeparator(const std::string& target, const std::string& displayName) {
    HFILE file = 0;
    ULONG action = 0;
    APIRET rc =
        DosOpen(target.c_str(), &file, &action, 0, FILE_NORMAL,
                OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE | OPEN_FLAGS_WRITE_THROUGH, nullptr);
    if (rc != NO_ERROR)
        return rc;
    ULONGLONG end = 0;
    const std::string separator = AppendSeparator(displayName);
    ULONG written = 0;
    rc = DosSetFilePtr(file, 0, FILE_END, &end);
    if (rc == NO_ERROR)
        rc = DosWrite(file, separator.data(), static_cast<ULONG>(separator.size()), &written);
    DosClose(file);
    return rc;
}

bool SamePath(const std::string& a, const std::string& b) {
    // The comparison is of the texts only, without case: "d:\a.txt" matches "D:\A.TXT", but two
    // spellings of one path through ".." do not.
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Appends one record's file; false when the run stops here.
bool AppendOne(const AppState& state, const AppendRequest& request, const FileRecord& record) {
    const std::string source = OnDrive(state.sourceDrive, record.fullPath);
    // Appending a file to itself would first write the separator into it.
    if (SamePath(source, request.target)) {
        ShowError(request.owner, ERROR_ACCESS_DENIED);
        return false;
    }
    // The separator is written before the copy, so a failed copy leaves the separator in the
    // target.
    if (APIRET rc = WriteSeparator(request.target, record.displayName); rc != NO_ERROR) {
        ShowFailure(request.owner, rc);
        return false;
    }
    if (APIRET rc = DosCopy(source.c_str(), request.target.c_str(), kAppendOptions);
        rc != NO_ERROR) {
        ShowFailure(request.owner, rc);
        return false;
    }
    return true;
}

void Unmark(HWND container, PRECORDCORE record) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
               MPFROM2SHORT(FALSE, static_cast<USHORT>(CRA_SELECTED)));
}

void RemoveRecords(HWND container, std::vector<PRECORDCORE>& records) {
    // One message removes all records; CMA_FREE releases them, so these pointers, also held in
    // request.records, must not be used afterwards.
    if (records.empty())
        return;
    WinSendMsg(container, CM_REMOVERECORD, MPFROMP(records.data()),
               MPFROM2SHORT(static_cast<USHORT>(records.size()), CMA_FREE | CMA_INVALIDATE));
}

}  // namespace

std::string PathInDestination(const AppState& state, const std::string& name) {
    return JoinPath(state.destinationPath, name);
}

std::string AppendSeparator(const std::string& displayName) {
    return "\n\n+-+-+-+-+-" + displayName + "-+-+-+-+-+\n";
}

AppendOutcome RunAppend(AppState& state, const AppendRequest& request) {
    ShowSystemPointer(SPTR_WAIT);
    // Computed before the run so the cursor can move to the target after the list is refilled.
    const std::string relocateName = NameAfterDestination(state, request.target);
    if (request.target.empty() || !DriveReady(DriveOfLetter(request.target[0])) ||
        !DriveReady(state.sourceDrive)) {
        ShowSystemPointer(SPTR_ARROW);
        return AppendOutcome::kDrivesNotReady;
    }
    std::vector<PRECORDCORE> appended;
    // The loop stops at the first failure: records before it stay appended, and their sources were
    // already deleted and unmarked one by one.
    for (PRECORDCORE record : request.records) {
        if (!AppendOne(state, request, *AsFileRecord(record)))
            break;
        appended.push_back(record);
        if (request.deleteSources)
            DosDelete(OnDrive(state.sourceDrive, AsFileRecord(record)->fullPath).c_str());
        Unmark(request.container, record);
    }
    // Only appended records leave the container; the stopping one and those after it stay, still
    // marked.
    if (request.deleteSources) {
        RemoveRecords(request.container, appended);
        ShowSourceDrive(state, state.sourceDrive);
        ShowDestination(state, state.destinationDrive, state.destinationPath);
    }
    if (RefreshIfDestinationIsSource(state))
        StartRelocateCursor(state, relocateName, state.fileContainer);
    ShowSystemPointer(SPTR_ARROW);
    return AppendOutcome::kRan;
}
