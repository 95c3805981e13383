// Test hooks: find a running dialog by its resource id, read and set its
// controls' texts and press its buttons from the test's own thread. The
// dialog's thread does the work, inside its modal loop, as it would for a user.
#pragma once

#include <chrono>
#include <string>

#include <os2.h>

namespace pm::dialog::testing {

// The newest dialog of template `idDlg` that has finished WM_INITDLG;
// NULLHANDLE when none appears within `timeout`. On a PM thread, messages
// sent to the thread are answered meanwhile.
HWND WaitForDialog(ULONG idDlg, std::chrono::milliseconds timeout = std::chrono::seconds(10));

bool SetControlText(HWND hwndDlg, ULONG idItem, const std::string& text);
std::string ControlText(HWND hwndDlg, ULONG idItem);
// A push button sends its command, a check box or radio button clicks itself.
bool PressButton(HWND hwndDlg, ULONG idItem);

}  // namespace pm::dialog::testing
