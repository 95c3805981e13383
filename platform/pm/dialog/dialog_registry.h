// The dialogs that exist right now: the frame procedure each dialog
// procedure falls back on, the dismissal state of its modal loop, and the
// template it came from, so tests can find a dialog by its resource id.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <os2.h>

namespace pm::dialog {

struct DialogRecord {
    HWND hwnd = NULLHANDLE;
    ULONG idDlg = 0;
    PFNWP frameProc = nullptr;        // what WinDefDlgProc passes messages on to
    HWND defaultButton = NULLHANDLE;  // the push button drawn as the default now
    bool ready = false;               // created and initialised (WM_INITDLG done)
    bool dismissed = false;
    ULONG result = DID_ERROR;
};

void AddDialog(const DialogRecord& record);
void RemoveDialog(HWND hwnd);
std::optional<DialogRecord> FindDialog(HWND hwnd);
bool IsDialog(HWND hwnd);

// The dialog has had its WM_INITDLG: tests may drive it from now on.
void MarkReady(HWND hwnd);
// Records which push button now carries the default emphasis.
void SetDefaultButton(HWND hwnd, HWND button);
// Marks the dialog dismissed with `result`; false when it is not a dialog.
bool MarkDismissed(HWND hwnd, ULONG result);

// The newest ready, undismissed dialog made from template `idDlg`, waiting up to `timeout` for
// one to appear; NULLHANDLE when none did.
HWND WaitForDialogById(ULONG idDlg, std::chrono::milliseconds timeout);

}  // namespace pm::dialog
