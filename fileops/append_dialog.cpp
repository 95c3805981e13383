// The Append dialog: its list, the target field and the run it starts.
#include "fileops/append_dialog.h"

#include <string>

#include "fileops/append_run.h"
#include "fileops/error_text.h"
#include "fileops/name_checks.h"
#include "panels/file_dialog_support.h"
#include "resources/file_dialog_ids.h"
#include "state/app_state.h"

using namespace resources;

namespace {

constexpr USHORT kAppendHelpPanel = 2115;

// The list item shows the display name and carries the record as its handle, which RecordOfItem
// reads back; a negative index means the insert failed, so no handle is set.
void AddItem(HWND hwndDlg, FileRecord* record) {
    SHORT at = SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, kAppendList, LM_INSERTITEM,
                                              MPFROMSHORT(LIT_END), MPFROMP(record->displayName)));
    if (at >= 0)
        WinSendDlgItemMsg(hwndDlg, kAppendList, LM_SETITEMHANDLE, MPFROMSHORT(at), MPFROMP(record));
}

// With a single record only that one is listed; otherwise the list is filled from the last-focus
// container with ParentRecordUse::kKeep. The target starts as the default name inside the
// destination, with the cursor at its end.
void InitAppend(HWND hwndDlg) {
    FileDialogParams& params = DialogParams(hwndDlg);
    AppState& state = *params.state;
    if (params.record)
        AddItem(hwndDlg, params.record);
    else
        FillRecordList(hwndDlg, kAppendList, LastFocusContainer(state), ParentRecordUse::kKeep,
                       DisplayNameText);
    SetupField(hwndDlg, kAppendTarget, PathInDestination(state, kDefaultAppendName),
               FieldCursor::kEnd);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, kAppendTarget));
}

// The chosen file becomes the target and so leaves the list: it is never
// appended to itself.
void ChooseTargetFromList(HWND hwndDlg) {
    AppState& state = DialogState(hwndDlg);
    FileRecord* record = TakeChosenItem(hwndDlg, kAppendList, LastFocusContainer(state));
    if (record)
        WinSetDlgItemText(hwndDlg, kAppendTarget,
                          PathInDestination(state, record->displayName).c_str());
}

// The target's own name is checked as any typed name is, before anything is
// opened or created.
APIRET CheckTarget(const std::string& target) {
    // Only the last component is checked as a new name: "D:\WORK\OUT.TXT" and "D:OUT.TXT" both
    // check "OUT.TXT", with the whole target passed along.
    size_t separator = target.find_last_of("\\/");
    std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
    if (separator == std::string::npos && name.size() >= 2 && name[1] == ':')
        name = name.substr(2);
    return CheckNewPath(name, target);
}

// An empty list ends the dialog before anything else; the target is checked before any record is
// gathered, so a bad name leaves the dialog open with its message.
void Append(HWND hwndDlg) {
    if (EndedOnEmptyList(hwndDlg, kAppendList))
        return;
    SHORT count = RecordItemCount(hwndDlg, kAppendList);
    AppState& state = DialogState(hwndDlg);
    AppendRequest request;
    request.target = FieldText(hwndDlg, kAppendTarget);
    if (APIRET rc = CheckTarget(request.target); rc != NO_ERROR) {
        ShowError(hwndDlg, rc);
        return;
    }
    // Records go in list order, which is the order they are appended.
    for (SHORT i = 0; i < count; ++i)
        request.records.push_back(&RecordOfItem(hwndDlg, kAppendList, i)->core);
    request.deleteSources = WinQueryButtonCheckstate(hwndDlg, kAppendDeleteSources) != 0;
    request.container = LastFocusContainer(state);
    request.owner = hwndDlg;
    AppendOutcome outcome = RunAppend(state, request);
    // The dialog closes after any run, whether or not it stopped on an error; only drives that are
    // not ready add a beep.
    WinDismissDlg(hwndDlg, DID_OK);
    if (outcome == AppendOutcome::kDrivesNotReady)
        EmptyListBeep();
}

MRESULT AppendProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            KeepDialogParams(hwndDlg, mp2);
            InitAppend(hwndDlg);
            return MRFROMLONG(TRUE);
        case WM_CONTROL:
            // Enter on a list item makes that file the target.
            if (SHORT1FROMMP(mp1) == kAppendList && SHORT2FROMMP(mp1) == LN_ENTER)
                ChooseTargetFromList(hwndDlg);
            return nullptr;
        case WM_COMMAND:
            // The Append button runs the append; any other command, Cancel included, closes the
            // dialog without appending.
            if (SHORT1FROMMP(mp1) == kAppendAppend)
                Append(hwndDlg);
            else
                WinDismissDlg(hwndDlg, DID_CANCEL);
            return nullptr;
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kAppendHelpPanel);
    }
}

}  // namespace

void OpenAppendDialog(AppState& state, HWND owner, FileRecord* singleRecord) {
    // KeepDialogParams takes these from WM_INITDLG's mp2 and keeps them for the later handlers; a
    // null singleRecord lists the marked records.
    FileDialogParams params{&state, singleRecord};
    RunFileDialog(owner, AppendProc, kAppendDialogId, params);
}
