// Shared parts of the file operation dialogs.
#include "panels/file_dialog_support.h"

#include <cstring>

#include "fileops/workers.h"
#include "panels/container_queries.h"
#include "panels/file_list_fills.h"
#include "state/app_state.h"

namespace {

// Pitch and length of the beep when a dialog closes because its list is empty.
constexpr ULONG kEmptyListBeepHertz = 100;
constexpr ULONG kEmptyListBeepMilliseconds = 50;

}  // namespace

// Runs the dialog modally and returns its dismiss code; params reaches the dialog with WM_INITDLG,
// where KeepDialogParams stores it.
ULONG RunFileDialog(HWND owner, PFNWP dialogProc, ULONG dialogId, FileDialogParams& params) {
    return WinDlgBox(HWND_DESKTOP, owner, dialogProc, NULLHANDLE, dialogId, &params);
}

void KeepDialogParams(HWND hwndDlg, MPARAM createParams) {
    WinSetWindowPtr(hwndDlg, QWL_USER, PVOIDFROMMP(createParams));
}

FileDialogParams& DialogParams(HWND hwndDlg) {
    // Requires KeepDialogParams to have stored the parameters first.
    return *static_cast<FileDialogParams*>(WinQueryWindowPtr(hwndDlg, QWL_USER));
}

AppState& DialogState(HWND hwndDlg) {
    return *DialogParams(hwndDlg).state;
}

MRESULT FileDialogDefaultProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2, USHORT helpPanel) {
    // Unlike DialogParams this accepts a window word not yet set, and then only passes the message
    // on.
    auto* params = static_cast<FileDialogParams*>(WinQueryWindowPtr(hwndDlg, QWL_USER));
    AppState* state = params ? params->state : nullptr;
    switch (msg) {
        case WM_ACTIVATE:
            // On activation the help instance follows the dialog, and on destruction it returns to
            // the main frame, so help reaches the window in front.
            if (state && SHORT1FROMMP(mp1) && state->helpInstance != NULLHANDLE)
                WinAssociateHelpInstance(state->helpInstance, hwndDlg);
            break;
        case WM_HELP:
            if (state)
                ShowHelpPanel(*state, helpPanel);
            // Help is answered here and not passed to the default procedure.
            return nullptr;
        case WM_DESTROY:
            if (state && state->helpInstance != NULLHANDLE)
                WinAssociateHelpInstance(state->helpInstance, state->frame);
            break;
        default:
            break;
    }
    return WinDefDlgProc(hwndDlg, msg, mp1, mp2);
}

void EmptyListBeep() {
    DosBeep(kEmptyListBeepHertz, kEmptyListBeepMilliseconds);
}

bool EndedOnEmptyList(HWND hwndDlg, ULONG listId) {
    // A list with items leaves the dialog open; an empty one cancels it with a beep and reports
    // true.
    if (RecordItemCount(hwndDlg, listId) != 0)
        return false;
    WinDismissDlg(hwndDlg, DID_CANCEL);
    EmptyListBeep();
    return true;
}

MRESULT OnAcceptDialogCommand(HWND hwndDlg, USHORT id, AcceptButtons buttons,
                              bool (*confirm)(HWND hwndDlg)) {
    // Accept only moves focus to the confirm button; confirm closes with DID_OK only when the
    // callback agrees; any other command cancels.
    if (id == buttons.accept)
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndDlg, buttons.confirm));
    else if (id != buttons.confirm)
        WinDismissDlg(hwndDlg, DID_CANCEL);
    else if (confirm(hwndDlg))
        WinDismissDlg(hwndDlg, DID_OK);
    return nullptr;
}

WaitPointer::WaitPointer() {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
}

WaitPointer::~WaitPointer() {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

bool IsParentRecord(const FileRecord& record) {
    // The parent entry matches with or without its trailing backslash.
    return std::strcmp(record.displayName, "..\\") == 0 ||
           std::strcmp(record.displayName, "..") == 0;
}

std::string DisplayNameText(const FileRecord& record) {
    return record.displayName;
}

void FillRecordList(HWND hwndDlg, ULONG listId, HWND container, ParentRecordUse parent,
                    RecordItemText text) {
    for (FileRecord* record = FirstSelectedRecord(container); record;
         record = NextSelectedRecord(container, record)) {
        if (parent == ParentRecordUse::kLeaveOut && IsParentRecord(*record))
            continue;
        std::string itemText = text(*record);
        SHORT at = SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, listId, LM_INSERTITEM,
                                                  MPFROMSHORT(LIT_END), MPFROMP(itemText.c_str())));
        // A negative index means the insert failed, so that record gets no handle.
        if (at < 0)
            continue;
        // Each item keeps its record's pointer as its handle, which RecordOfItem reads back.
        WinSendDlgItemMsg(hwndDlg, listId, LM_SETITEMHANDLE, MPFROMSHORT(at), MPFROMP(record));
    }
}

SHORT RecordItemCount(HWND hwndDlg, ULONG listId) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, listId, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

FileRecord* RecordOfItem(HWND hwndDlg, ULONG listId, SHORT index) {
    return static_cast<FileRecord*>(PVOIDFROMMR(
        WinSendDlgItemMsg(hwndDlg, listId, LM_QUERYITEMHANDLE, MPFROMSHORT(index), MPVOID)));
}

FileRecord* TakeChosenItem(HWND hwndDlg, ULONG listId, HWND container) {
    SHORT chosen = SHORT1FROMMR(
        WinSendDlgItemMsg(hwndDlg, listId, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    // Without a selection nothing changes and null comes back.
    if (chosen < 0)
        return nullptr;
    FileRecord* record = RecordOfItem(hwndDlg, listId, chosen);
    // The taken record loses its mark in the container and its item leaves the list; with items 0
    // to 2 and item 1 chosen, item 2 moves to index 1.
    if (record)
        SetRecordEmphasis(container, record, CRA_SELECTED, false);
    WinSendDlgItemMsg(hwndDlg, listId, LM_DELETEITEM, MPFROMSHORT(chosen), MPVOID);
    return record;
}

std::string FieldText(HWND hwndDlg, ULONG fieldId) {
    CHAR text[kPathBufferSize]{};
    WinQueryDlgItemText(hwndDlg, fieldId, sizeof text, text);
    return text;
}

void SetupField(HWND hwndDlg, ULONG fieldId, const std::string& text, FieldCursor cursor) {
    // Sets the typing limit before the text, which sits in a buffer of that size.
    WinSendDlgItemMsg(hwndDlg, fieldId, EM_SETTEXTLIMIT, MPFROMSHORT(kPathBufferSize), MPVOID);
    WinSetDlgItemText(hwndDlg, fieldId, text.c_str());
    // kEnd puts an empty selection after the last character, so typing appends.
    if (cursor == FieldCursor::kEnd) {
        auto end = static_cast<SHORT>(text.size());
        WinSendDlgItemMsg(hwndDlg, fieldId, EM_SETSEL, MPFROM2SHORT(end, end), MPVOID);
    }
}

void RefreshFilesKeepingCursor(AppState& state, const std::string& relocateName) {
    // The name is stored before the refill so the cursor can be put back on that entry afterwards.
    state.relocateName = relocateName;
    RefillFileList(state);
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
}

HWND LastFocusContainer(const AppState& state) {
    // Falls back to the file pane when no container has had focus yet.
    return state.lastFocus != NULLHANDLE ? state.lastFocus : state.fileContainer;
}

bool IsFilePane(const AppState& state, HWND container) {
    return container == state.fileContainer;
}
