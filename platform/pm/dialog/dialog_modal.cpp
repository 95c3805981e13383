// The modal loop of a dialog: it runs on the calling thread, dispatching all
// of that thread's messages, with the owner's top-level window disabled,
// until WinDismissDlg. Other threads keep running their own loops meanwhile.
#include <os2.h>

#include "pm/dialog/dialog_registry.h"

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

// Disables the owner's top-level window for the life of the loop, then
// enables it and activates it again, which gives it back its focus.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(HWND hwndDlg)
        : dialog_(hwndDlg), owner_(TopLevelOf(WinQueryWindow(hwndDlg, QW_OWNER))) {
        if (owner_ != NULLHANDLE && owner_ != hwndDlg && WinIsWindowEnabled(owner_)) {
            WinEnableWindow(owner_, FALSE);
            disabled_ = true;
        }
    }
    ~OwnerDisabled() {
        if (owner_ == NULLHANDLE || !WinIsWindow(NULLHANDLE, owner_)) {
            return;
        }
        if (disabled_) {
            WinEnableWindow(owner_, TRUE);
        }
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        if (focus == NULLHANDLE || focus == dialog_ || WinIsChild(focus, dialog_)) {
            WinSetActiveWindow(HWND_DESKTOP, owner_);
        }
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

  private:
    HWND dialog_;
    HWND owner_;
    bool disabled_ = false;
};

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
    {
        OwnerDisabled ownerDisabled(hwndDlg);
        WinShowWindow(hwndDlg, TRUE);
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        if (focus != hwndDlg && !WinIsChild(focus, hwndDlg)) {
            WinSetActiveWindow(HWND_DESKTOP, hwndDlg);
        }
        QMSG qmsg;
        while (!Dismissed(hwndDlg)) {
            if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
                // The program is quitting: end the dialog and let the
                // outer loop see WM_QUIT too.
                WinPostQueueMsg(WinQueryWindowULong(hwndDlg, QWL_HMQ), WM_QUIT, MPVOID, MPVOID);
                MarkDismissed(hwndDlg, DID_CANCEL);
                break;
            }
            WinDispatchMsg(hab, &qmsg);
        }
        WinShowWindow(hwndDlg, FALSE);
    }
    std::optional<DialogRecord> record = FindDialog(hwndDlg);
    return record ? record->result : DID_ERROR;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    if (!MarkDismissed(hwndDlg, usResult)) {
        return FALSE;
    }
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
