// What a dialog does with a key its controls left alone: Tab and Shift+Tab,
// arrows within a group, Enter, Esc, F1 and mnemonics.
#pragma once

#include <optional>
#include <vector>

#include <os2.h>

#include "pm/dialog/dialog_navigation.h"

namespace pm::dialog {

// The dialog's controls in Z order, as the keyboard rules see them.
struct DialogItems {
    std::vector<HWND> windows;
    NavItems items;
};
DialogItems SnapshotItems(HWND hwndDlg);

// The index of the item that holds the focus (or a window inside it).
std::optional<size_t> FocusIndex(const DialogItems& snapshot);

// WM_CHAR reaching WinDefDlgProc. Returns TRUE when the key was used.
MRESULT OnDialogChar(HWND hwndDlg, MPARAM mp1, MPARAM mp2);

// A dialog inside another window (a notebook page) passes what it does not
// use on to its owner.
bool IsEmbedded(HWND hwndDlg);

// Presses a button as a click would: a push button sends its command (or
// WM_HELP for BS_HELP), a check box or radio button clicks itself.
void PressButton(HWND hwndDlg, HWND button);

}  // namespace pm::dialog
