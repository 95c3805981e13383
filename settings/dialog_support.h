// What the dialogs of the settings folder share: the program state reached
// through the dialog's window word, the help panels, and running a dialog
// with the help instance associated with it.
#pragma once

#include <os2.h>
#include "panels/help_panel.h"

#include <string>

struct AppState;

// WM_INITDLG: keeps the state handed over as the create parameter and
// associates the help instance with the dialog.
AppState& TakeStateAtInit(HWND hwndDlg, MPARAM createParams);
// The same for a notebook page, which leaves the help instance to its
// notebook.
AppState& KeepState(HWND hwndPage, MPARAM createParams);
AppState& StateOf(HWND hwndDlg);

// Runs the dialog `idDlg` modally, owned by the main frame; afterwards the
// help instance belongs to the main window again.
ULONG RunDialog(AppState& state, ULONG idDlg, PFNWP proc);

// A control's text, at most `limit` characters.
std::string DialogItemText(HWND hwndDlg, ULONG idItem, ULONG limit);
