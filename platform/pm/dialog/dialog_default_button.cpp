#include "pm/dialog/dialog_default_button.h"

#include <optional>

#include "pm/controls/standard/dialog_trace.h"
#include "pm/dialog/dialog_keyboard.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog {
namespace {

HWND DefaultButtonNow(const DialogItems& snapshot, std::optional<size_t> focus) {
    std::optional<size_t> target = EnterTarget(snapshot.items, focus);
    return target ? snapshot.windows[*target] : NULLHANDLE;
}

}  // namespace

HWND StyledDefaultButton(HWND hwndDlg) {
    return DefaultButtonNow(SnapshotItems(hwndDlg), std::nullopt);
}

void FollowFocusWithDefault(HWND hwndDlg) {
    std::optional<DialogRecord> record = FindDialog(hwndDlg);
    if (!record) {
        return;
    }
    DialogItems snapshot = SnapshotItems(hwndDlg);
    HWND wanted = DefaultButtonNow(snapshot, FocusIndex(snapshot));
    HWND previous = record->defaultButton;
    if (wanted == previous) {
        return;
    }
    SetDefaultButton(hwndDlg, wanted);
    if (previous != NULLHANDLE && WinIsWindow(NULLHANDLE, previous)) {
        WinSendMsg(previous, BM_SETDEFAULT, MPFROMSHORT(FALSE), MPVOID);
    }
    if (wanted != NULLHANDLE) {
        controls::DialogTrace(hwndDlg, "default emphasis moves to id",
                              WinQueryWindowUShort(wanted, QWS_ID));
        WinSendMsg(wanted, BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID);
    }
}

}  // namespace pm::dialog
