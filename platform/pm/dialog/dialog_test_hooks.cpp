#include "pm/dialog/dialog_test_hooks.h"

#include <algorithm>

#include "pm/controls/standard/control_window.h"
#include "pm/dialog/dialog_keyboard.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog::testing {

// A PM thread that waits must keep answering messages sent to it (the new
// dialog's activation sends some), so the wait is cut into short slices.
HWND WaitForDialog(ULONG idDlg, std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds kSlice(10);
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        HWND found =
            WaitForDialogById(idDlg, std::clamp(left, std::chrono::milliseconds(0), kSlice));
        if (found != NULLHANDLE || left <= kSlice) {
            return found;
        }
        QMSG qmsg;
        WinPeekMsg(NULLHANDLE, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE);
    }
}

bool SetControlText(HWND hwndDlg, ULONG idItem, const std::string& text) {
    return WinSetDlgItemText(hwndDlg, idItem, text.c_str()) != FALSE;
}

std::string ControlText(HWND hwndDlg, ULONG idItem) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != NULLHANDLE ? controls::WindowText(item) : std::string();
}

bool PressButton(HWND hwndDlg, ULONG idItem) {
    HWND button = WinWindowFromID(hwndDlg, idItem);
    if (button == NULLHANDLE || !WinIsWindowEnabled(button)) {
        return false;
    }
    dialog::PressButton(hwndDlg, button);
    return true;
}

}  // namespace pm::dialog::testing
