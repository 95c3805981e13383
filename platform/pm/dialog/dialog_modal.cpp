// The modal loop of a dialog: it runs on the calling thread, dispatching all
// of that thread's messages, with the owner's top-level window disabled,
// until WinDismissDlg. Other threads keep running their own loops meanwhile.
#include <os2.h>

#include "pm/controls/standard/dialog_trace.h"
#include "pm/dialog/dialog_registry.h"
#include "pm/modal_loop.h"

namespace pm::dialog {
namespace {

HWND TopLevelOf(HWND hwnd) {
    while (hwnd != NULLHANDLE) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (parent == NULLHANDLE || parent == HWND_DESKTOP || parent == HWND_OBJECT) {
            return hwnd;
        }
        hwnd = parent;
    }
    return NULLHANDLE;
}

// After the loop: the owner's top-level window is active again, which gives
// it back its focus.
void ReactivateOwner(HWND hwndDlg, HWND owner) {
    if (owner == NULLHANDLE || !WinIsWindow(NULLHANDLE, owner)) {
        return;
    }
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus == NULLHANDLE || focus == hwndDlg || WinIsChild(focus, hwndDlg)) {
        WinSetActiveWindow(HWND_DESKTOP, owner);
    }
}

bool Dismissed(HWND hwnd) {
    std::optional<DialogRecord> record = FindDialog(hwnd);
    return !record || record->dismissed || !WinIsWindow(NULLHANDLE, hwnd);
}

}  // namespace

}  // namespace pm::dialog

using namespace pm::dialog;

ULONG WinProcessDlg(HWND hwndDlg) {
    if (!IsDialog(hwndDlg)) {
        return DID_ERROR;
    }
    HAB hab = WinQueryAnchorBlock(hwndDlg);
    HWND owner = TopLevelOf(WinQueryWindow(hwndDlg, QW_OWNER));
    if (owner == hwndDlg) {
        owner = NULLHANDLE;
    }
    WinShowWindow(hwndDlg, TRUE);
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus != hwndDlg && !WinIsChild(focus, hwndDlg)) {
        WinSetActiveWindow(HWND_DESKTOP, hwndDlg);
    }
    if (!pm::RunModalLoop(hab, hwndDlg, owner, [hwndDlg] { return Dismissed(hwndDlg); })) {
        // WM_QUIT ended the loop; the outer loop sees it again.
        MarkDismissed(hwndDlg, DID_CANCEL);
    }
    WinShowWindow(hwndDlg, FALSE);
    ReactivateOwner(hwndDlg, owner);
    std::optional<DialogRecord> record = FindDialog(hwndDlg);
    return record ? record->result : DID_ERROR;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    if (!MarkDismissed(hwndDlg, usResult)) {
        return FALSE;
    }
    pm::controls::DialogTrace(hwndDlg, "dialog dismissed with", usResult);
    WinShowWindow(hwndDlg, FALSE);
    // Wakes the modal loop when the dismissal comes from elsewhere.
    WinPostMsg(hwndDlg, WM_NULL, MPVOID, MPVOID);
    return TRUE;
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    HWND hwndDlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (hwndDlg == NULLHANDLE) {
        return DID_ERROR;
    }
    ULONG result = WinProcessDlg(hwndDlg);
    WinDestroyWindow(hwndDlg);
    RemoveDialog(hwndDlg);
    return result;
}
