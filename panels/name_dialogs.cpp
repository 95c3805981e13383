// Create Directory (700) and Rename File or Directory (800): a name typed by
// the user, checked before anything is touched; both stay open after a
// failure so the name can be corrected.
#include <cstring>

#include "fileops/error_text.h"
#include "fileops/name_checks.h"
#include "fileops/tree_walk.h"
#include "fileops/workers.h"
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

constexpr USHORT kCreateHelpPanel = 2210;
constexpr USHORT kRenameHelpPanel = 2140;
constexpr ULONG kEditNameLevel = 1;

void MoveFocusTo(HWND hwndDlg, ULONG id) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, id));
}

void FocusField(HWND hwndDlg, ULONG id) {
    MoveFocusTo(hwndDlg, id);
    WinSendDlgItemMsg(hwndDlg, id, EM_SETSEL, MPFROM2SHORT(0, kPathBufferSize), MPVOID);
}

// ---------------------------------------------------------------- create

// True when the directory exists and the dialog may end.
bool CreateTypedDirectory(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    std::string name = FieldText(hwndDlg, kCreateName);
    std::string path = JoinPath(state.sourcePath, name);
    APIRET rc = CheckNewPath(name, path);
    if (rc == NO_ERROR)
        rc = DosCreateDir(path.c_str(), nullptr);
    if (rc != NO_ERROR) {
        ShowError(hwndDlg, rc);
        FocusField(hwndDlg, kCreateName);
        return false;
    }
    state.relocateName = name + "\\";
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    RefillFileList(state);
    ShowSourceDrive(state, state.sourceDrive);
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
    return true;
}

MRESULT CreateDirectoryProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            KeepDialogParams(hwndDlg, mp2);
            SetupField(hwndDlg, kCreateName, "", FieldCursor::kStart);
            MoveFocusTo(hwndDlg, kCreateName);
            return MRFROMLONG(TRUE);
        case WM_COMMAND:
            return OnAcceptDialogCommand(hwndDlg, SHORT1FROMMP(mp1), {kCreateAccept, kCreateCreate},
                                         CreateTypedDirectory);
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kCreateHelpPanel);
    }
}

// ---------------------------------------------------------------- rename

// The first marked record of the last-focus container that a rename may
// act on: never the ".." record, nor the tree's in-use root record.
FileRecord* RecordToRename(HWND container) {
    for (FileRecord* record = FirstSelectedRecord(container); record;
         record = NextSelectedRecord(container, record)) {
        if (!IsParentRecord(*record) && !IsInUseRecord(*record))
            return record;
    }
    return nullptr;
}

std::string CurrentName(const FileRecord& record, bool inFilePane) {
    std::string name = record.displayName;
    if (inFilePane && (record.attributes & FILE_DIRECTORY) && !name.empty() && name.back() == '\\')
        name.pop_back();
    return name;
}

struct RenameTarget {
    std::string name;     // the edited name
    std::string oldPath;  // O: "C:\DOCS"
    std::string newPath;  // N: "C:\PAPERS"
};

APIRET MakeRenameTarget(const AppState& state, const FileRecord& record, bool inFilePane,
                        const std::string& edit, RenameTarget& target) {
    CHAR edited[kPathBufferSize]{};
    std::string current = CurrentName(record, inFilePane);
    APIRET rc = DosEditName(kEditNameLevel, current.c_str(), edit.c_str(),
                            reinterpret_cast<PBYTE>(edited), sizeof edited);
    if (rc != NO_ERROR)
        return ERROR_INVALID_NAME;
    target.name = edited;
    target.oldPath = OnDrive(state.sourceDrive, record.fullPath);
    if (inFilePane)
        target.newPath = JoinPath(state.sourcePath, target.name);
    else
        target.newPath = target.oldPath.substr(0, target.oldPath.rfind('\\') + 1) + target.name;
    return CheckNewPath(target.name, target.newPath);
}

// The renamed directory may hold the destination or, from the tree, the
// source directory: both follow it to its new name.
void FollowRenamedDirectory(AppState& state, const RenameTarget& target, bool inFilePane) {
    std::string destination = state.destinationPath;
    if (ReplacePathStart(destination, target.oldPath, target.newPath))
        ShowDestination(state, state.destinationDrive, destination);
    if (inFilePane) {
        RefillFileList(state);
    } else if (ReplacePathStart(state.sourcePath, target.oldPath, target.newPath)) {
        RefillFileList(state,
                       FileListPlace{DriveRelativePart(state.sourcePath), state.sourceDrive});
        SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    }
    state.relocateName = target.name + "\\";
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
}

bool RenameRecord(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    FileRecord* record = DialogParams(hwndDlg).record;
    if (!record)
        return true;
    bool inFilePane = IsFilePane(state, LastFocusContainer(state));
    bool isDirectory = (record->attributes & FILE_DIRECTORY) != 0;
    RenameTarget target;
    APIRET rc =
        MakeRenameTarget(state, *record, inFilePane, FieldText(hwndDlg, kRenameNewName), target);
    if (rc == NO_ERROR)
        rc = DosMove(target.oldPath.c_str(), target.newPath.c_str());
    if (rc != NO_ERROR) {
        ShowError(hwndDlg, rc);
        FocusField(hwndDlg, kRenameNewName);
        return false;
    }
    // The record goes with the refill below: nothing of it is read after.
    if (isDirectory) {
        FollowRenamedDirectory(state, target, inFilePane);
    } else {
        RefillFileList(state);
        state.relocateName = target.name;
    }
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
    return true;
}

void InitRename(HWND hwndDlg) {
    FileDialogParams& params = DialogParams(hwndDlg);
    AppState& state = *params.state;
    HWND container = LastFocusContainer(state);
    params.record = RecordToRename(container);
    std::string current =
        params.record ? CurrentName(*params.record, IsFilePane(state, container)) : "";
    SetupField(hwndDlg, kRenameCurrentName, current, FieldCursor::kStart);
    SetupField(hwndDlg, kRenameNewName, current, FieldCursor::kStart);
    FocusField(hwndDlg, kRenameNewName);
}

MRESULT RenameProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            KeepDialogParams(hwndDlg, mp2);
            InitRename(hwndDlg);
            return MRFROMLONG(TRUE);
        case WM_COMMAND:
            return OnAcceptDialogCommand(hwndDlg, SHORT1FROMMP(mp1), {kRenameAccept, kRenameOk},
                                         RenameRecord);
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kRenameHelpPanel);
    }
}

}  // namespace

void OpenCreateDirectoryDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, CreateDirectoryProc, kCreateDialogId, params);
}

void OpenRenameDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, RenameProc, kRenameDialogId, params);
}
