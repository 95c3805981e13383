// Confirm Delete (600): the marked entries of the last-focus pane, deleted
// in list order until the first failure; a directory that is not empty only
// after the "WARNING!" question. The source and the destination never stay
// inside a directory that is gone.
#include <vector>

#include "fileops/empty_tree.h"
#include "fileops/error_text.h"
#include "fileops/tree_walk.h"
#include "panels/container_queries.h"
#include "panels/directory_tree.h"
#include "panels/file_dialog_support.h"
#include "panels/file_dialogs.h"
#include "panels/file_list_fills.h"
#include "panels/operation_paths.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "resources/file_dialog_ids.h"
#include "state/app_state.h"

using namespace resources;

namespace {

constexpr USHORT kDeleteHelpPanel = 2130;
constexpr ULONG kMessageBoxId = 508;

struct DeleteRun {
    AppState& state;
    HWND dialog;
    HWND container;
    bool inFilePane;
    std::vector<FileRecord*> deleted;
    bool anyDirectory = false;
    bool refreshFiles = false;
};

bool AgreesToDeleteTree(const DeleteRun& run, const FileRecord& record) {
    std::string name = record.displayName;
    if (run.inFilePane && !name.empty() && name.back() == '\\')
        name.pop_back();
    std::string text = "\"" + name +
                       "\"\nThis Directory contains Files\n and/or other Directories\nwhich may "
                       "also contain Files.\n\nDo you wish to delete this directory and all of "
                       "it's contents?";
    return WinMessageBox(HWND_DESKTOP, run.dialog, text.c_str(), "WARNING!", kMessageBoxId,
                         MB_OKCANCEL | MB_DEFBUTTON2 | MB_WARNING) == MBID_OK;
}

// The destination and the source leave a deleted directory for its parent;
// a source that is the deleted directory's parent is listed again.
void FollowDeletedDirectory(DeleteRun& run, const std::string& deleted) {
    AppState& state = run.state;
    std::string parent = ParentPathText(deleted);
    if (PathIsInside(state.destinationPath, deleted))
        ShowDestination(state, state.destinationDrive, parent);
    if (PathIsInside(state.sourcePath, deleted)) {
        RefillFileList(state, FileListPlace{DriveRelativePart(parent), state.sourceDrive});
        state.sourcePath = parent;
        SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    } else if (PathIsInside(state.sourcePath, parent)) {
        run.refreshFiles = true;
    }
}

enum class Outcome { kDeleted, kStop };

Outcome DeleteDirectory(DeleteRun& run, const FileRecord& record, const std::string& path) {
    APIRET rc = DosDeleteDir(path.c_str());
    // A link to a directory is removed as a link: nothing below it is emptied.
    if (rc == ERROR_ACCESS_DENIED && (record.attributes & FILE_LINK) == 0) {
        if (!AgreesToDeleteTree(run, record))
            return Outcome::kStop;
        WaitPointer wait;
        rc = EmptyTree(path.c_str());
        if (rc == NO_ERROR)
            rc = DosDeleteDir(path.c_str());
    }
    if (rc != NO_ERROR) {
        ShowError(run.dialog, rc);
        return Outcome::kStop;
    }
    run.anyDirectory = true;
    FollowDeletedDirectory(run, path);
    return Outcome::kDeleted;
}

Outcome DeleteEntry(DeleteRun& run, FileRecord& record) {
    std::string path = OnDrive(run.state.sourceDrive, record.fullPath);
    Outcome outcome;
    if (record.attributes & FILE_DIRECTORY) {
        outcome = DeleteDirectory(run, record, path);
    } else if (APIRET rc = DosDelete(path.c_str()); rc != NO_ERROR) {
        ShowError(run.dialog, rc);
        outcome = Outcome::kStop;
    } else {
        outcome = Outcome::kDeleted;
    }
    if (outcome == Outcome::kDeleted) {
        SetRecordEmphasis(run.container, &record, CRA_SELECTED, false);
        run.deleted.push_back(&record);
    }
    return outcome;
}

void RemoveDeletedRecords(const DeleteRun& run) {
    if (run.deleted.empty())
        return;
    std::vector<PRECORDCORE> records;
    for (FileRecord* record : run.deleted)
        records.push_back(&record->core);
    WinSendMsg(run.container, CM_REMOVERECORD, MPFROMP(records.data()),
               MPFROM2SHORT(static_cast<USHORT>(records.size()), CMA_FREE | CMA_INVALIDATE));
}

void DeleteListed(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    HWND container = LastFocusContainer(state);
    DeleteRun run{state, hwndDlg, container, IsFilePane(state, container), {}};
    WaitPointer wait;
    SHORT count = RecordItemCount(hwndDlg, kDeleteList);
    for (SHORT i = 0; i < count; ++i) {
        FileRecord* record = RecordOfItem(hwndDlg, kDeleteList, i);
        if (record && DeleteEntry(run, *record) == Outcome::kStop)
            break;
    }
    // Refills above only ever follow a directory deleted from the tree, so
    // the records of the last-focus pane are still its own here.
    RemoveDeletedRecords(run);
    if (run.anyDirectory)
        state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    ShowSourceDrive(state, state.sourceDrive);
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    if (run.refreshFiles) {
        KeepCursorName(state);
        RefreshFilesKeepingCursor(state, state.relocateName);
    }
}

MRESULT OnDeleteCommand(HWND hwndDlg, USHORT id) {
    if (id != kDeleteDelete) {
        WinDismissDlg(hwndDlg, DID_CANCEL);
        return nullptr;
    }
    if (EndedOnEmptyList(hwndDlg, kDeleteList))
        return nullptr;
    DeleteListed(hwndDlg);
    WinDismissDlg(hwndDlg, DID_OK);
    return nullptr;
}

MRESULT DeleteProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            KeepDialogParams(hwndDlg, mp2);
            AppState& state = DialogState(hwndDlg);
            FillRecordList(hwndDlg, kDeleteList, LastFocusContainer(state),
                           ParentRecordUse::kLeaveOut, DisplayNameText);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kDeleteList && SHORT2FROMMP(mp1) == LN_ENTER)
                TakeChosenItem(hwndDlg, kDeleteList, LastFocusContainer(DialogState(hwndDlg)));
            return nullptr;
        case WM_COMMAND:
            return OnDeleteCommand(hwndDlg, SHORT1FROMMP(mp1));
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kDeleteHelpPanel);
    }
}

}  // namespace

void OpenDeleteDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, DeleteProc, kDeleteDialogId, params);
}
