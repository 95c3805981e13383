#include "dialog_fixture.h"

#include "pm/dialog/dialog_test_hooks.h"
#include "pm/modal_loop.h"

namespace dialogtest {

ScriptedDialog::ScriptedDialog(std::deque<Step> steps) : steps_(std::move(steps)) {
    pm::SetModalIdleHook([this](HWND hwndDlg) { OnIdle(hwndDlg); });
}

ScriptedDialog::~ScriptedDialog() {
    pm::SetModalIdleHook({});
}

// One step per idle turn; a dialog still open after the last step is a
// failure, and is cancelled so that the test cannot hang.
void ScriptedDialog::OnIdle(HWND hwndDlg) {
    if (steps_.empty()) {
        ADD_FAILURE() << "the dialog is still open after the last step";
        WinDismissDlg(hwndDlg, DID_ERROR);
        return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(hwndDlg);
    // The loop waits for a message after its idle turn; this one brings the
    // next turn even when the step posted nothing.
    WinPostMsg(hwndDlg, WM_NULL, MPVOID, MPVOID);
}

void Key(USHORT virtualKey, USHORT character, USHORT modifiers) {
    USHORT flags = modifiers;
    if (virtualKey != 0) {
        flags |= KC_VIRTUALKEY;
    }
    if (character != 0) {
        flags |= KC_CHAR;
    }
    MPARAM mp2 = MPFROM2SHORT(character, virtualKey);
    WinSendMsg(Focus(), WM_CHAR, MPFROMSH2CH(flags, 1, 0), mp2);
    WinSendMsg(Focus(), WM_CHAR, MPFROMSH2CH(flags | KC_KEYUP | KC_PREVDOWN, 1, 0), mp2);
}

HWND Item(HWND hwndDlg, ULONG id) {
    return WinWindowFromID(hwndDlg, id);
}

HWND Focus() {
    return WinQueryFocus(HWND_DESKTOP);
}

std::string ItemText(HWND hwndDlg, ULONG id) {
    return pm::dialog::testing::ControlText(hwndDlg, id);
}

}  // namespace dialogtest
