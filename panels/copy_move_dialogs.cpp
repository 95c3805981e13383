// Copy Files (500) and Move Files (900): a destination, a name pattern or a
// list, and the run handed to the copy and move engine on its own thread.
#include "fileops/workers.h"
#include "panels/file_dialog_support.h"
#include "panels/file_dialogs.h"
#include "resources/file_dialog_ids.h"
#include "state/app_state.h"

using namespace resources;

namespace {

constexpr USHORT kCopyHelpPanel = 2110;
constexpr USHORT kMoveHelpPanel = 2120;

USHORT CopyOptionOf(HWND hwndDlg, ULONG checkBoxId) {
    return WinQueryButtonCheckstate(hwndDlg, checkBoxId) ? kCopyReplaceExisting : kCopyAsk;
}

// ---------------------------------------------------------------- copy

// The run goes on on its own thread after the dialog has ended.
bool StartCopy(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    std::string pattern = FieldText(hwndDlg, kCopyPattern);
    std::string destination = FieldText(hwndDlg, kCopyDestination);
    USHORT option = CopyOptionOf(hwndDlg, kCopyReplace);
    StartCopyMove(state, pattern, destination, option, static_cast<USHORT>(destination.size()),
                  CopyKind::kCopy, LastFocusContainer(state));
    return true;
}

MRESULT CopyProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            KeepDialogParams(hwndDlg, mp2);
            AppState& state = DialogState(hwndDlg);
            SetupField(hwndDlg, kCopyDestination, state.destinationPath, FieldCursor::kEnd);
            SetupField(hwndDlg, kCopyPattern, "*", FieldCursor::kStart);
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, kCopyPattern));
            return MRFROMLONG(TRUE);
        }
        case WM_COMMAND:
            return OnAcceptDialogCommand(hwndDlg, SHORT1FROMMP(mp1), {kCopyAccept, kCopyOk},
                                         StartCopy);
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kCopyHelpPanel);
    }
}

// ---------------------------------------------------------------- move

// The list shows what the move will take: the marked records of the pane it
// runs on, less the ".." record and less those the user took out.
void StartMove(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    if (EndedOnEmptyList(hwndDlg, kMoveList))
        return;
    std::string destination = FieldText(hwndDlg, kMoveDestination);
    USHORT option = CopyOptionOf(hwndDlg, kMoveOverwrite);
    StartCopyMove(state, "", destination, option, static_cast<USHORT>(destination.size()),
                  CopyKind::kMove, LastFocusContainer(state));
    WinDismissDlg(hwndDlg, DID_OK);
}

MRESULT MoveProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            KeepDialogParams(hwndDlg, mp2);
            AppState& state = DialogState(hwndDlg);
            SetupField(hwndDlg, kMoveDestination, state.destinationPath, FieldCursor::kEnd);
            FillRecordList(hwndDlg, kMoveList, LastFocusContainer(state),
                           ParentRecordUse::kLeaveOut, DisplayNameText);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kMoveList && SHORT2FROMMP(mp1) == LN_ENTER)
                TakeChosenItem(hwndDlg, kMoveList, LastFocusContainer(DialogState(hwndDlg)));
            return nullptr;
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kMoveMove)
                StartMove(hwndDlg);
            else
                WinDismissDlg(hwndDlg, DID_CANCEL);
            return nullptr;
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kMoveHelpPanel);
    }
}

}  // namespace

void OpenCopyDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, CopyProc, kCopyDialogId, params);
}

void OpenMoveDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, MoveProc, kMoveDialogId, params);
}
