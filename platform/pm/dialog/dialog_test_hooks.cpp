#include "pm/dialog/dialog_test_hooks.h"

#include "pm/controls/standard/control_window.h"
#include "pm/dialog/dialog_keyboard.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog::testing {

HWND WaitForDialog(ULONG idDlg, std::chrono::milliseconds timeout) {
    return WaitForDialogById(idDlg, timeout);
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
