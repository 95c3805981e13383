// WinDefDlgProc: what a dialog does with a message its procedure leaves
// alone. Commands end the dialog, closing cancels it, keys follow the dialog
// keyboard rules, and everything else goes to the frame underneath.
#include <os2.h>

#include "pm/dialog/dialog_default_button.h"
#include "pm/dialog/dialog_keyboard.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog {
namespace {

MRESULT PassToFrame(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::optional<DialogRecord> record = FindDialog(hwnd);
    if (record && record->frameProc != nullptr) {
        return record->frameProc(hwnd, msg, mp1, mp2);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The dialog itself taking the focus hands it to its first tab stop.
void OnSetFocus(HWND hwnd, bool gaining) {
    if (!gaining) {
        return;
    }
    DialogItems snapshot = SnapshotItems(hwnd);
    std::optional<size_t> first = EnumDlgItem(snapshot.items, std::nullopt, EDI_FIRSTTABITEM);
    if (first) {
        WinSetFocus(HWND_DESKTOP, snapshot.windows[*first]);
    }
}

MRESULT OnHelp(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    if (IsEmbedded(hwnd)) {
        HWND owner = WinQueryWindow(hwnd, QW_OWNER);
        return owner != NULLHANDLE ? WinSendMsg(owner, WM_HELP, mp1, mp2) : MRFROMLONG(FALSE);
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

}  // namespace pm::dialog

using namespace pm::dialog;

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            return MRFROMLONG(FALSE);
        case WM_COMMAND:
            WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_CLOSE:
            WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return nullptr;
        case WM_CHAR:
            return OnDialogChar(hwndDlg, mp1, mp2);
        case WM_HELP:
            return OnHelp(hwndDlg, mp1, mp2);
        case WM_CONTROL:
            return nullptr;
        case WM_FOCUSCHANGE:
            FollowFocusWithDefault(hwndDlg);
            return PassToFrame(hwndDlg, msg, mp1, mp2);
        case WM_SETFOCUS:
            OnSetFocus(hwndDlg, SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_DESTROY: {
            MRESULT result = PassToFrame(hwndDlg, msg, mp1, mp2);
            RemoveDialog(hwndDlg);
            return result;
        }
        default:
            return PassToFrame(hwndDlg, msg, mp1, mp2);
    }
}
