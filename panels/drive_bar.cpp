// The drive bar's parameters and the window procedure every drive button gets.
#include "panels/drive_bar.h"

#include <array>

namespace {

// Written and read on the main thread only, which builds the drive bar and
// runs its buttons' procedures.
std::array<PFNWP, ButtonBar::kMaxButtons> previousProcedures{};
// Set once by start-up before the drive bar exists.
DriveButtonDragHandler dragHandler = nullptr;

}  // namespace

void SetDriveButtonDragHandler(DriveButtonDragHandler handler) {
    dragHandler = handler;
}

BarParameters DriveBarParameters(const CHAR* labels, USHORT count, BarGrid grid,
                                 const BarParameters& toolBar, BarGrid toolGrid) {
    BarParameters parameters;
    parameters.buttonWidth = kDriveButtonWidth;
    parameters.buttonHeight = kDriveButtonHeight;
    parameters.buttonStyle = kDriveButtonStyle;
    parameters.rows = grid.rows;
    parameters.columns = grid.columns;
    parameters.buttonCount = count;
    parameters.insetBaseWidth = toolBar.buttonWidth;
    parameters.insetBaseHeight = toolBar.buttonHeight;
    parameters.insetRows = toolGrid.rows;
    parameters.insetColumns = toolGrid.columns;
    parameters.labels = labels;
    parameters.labelStride = kDriveLabelStride;
    return parameters;
}

void SubclassDriveButtons(const ButtonBar& driveBar) {
    for (ULONG index = 0; index < driveBar.ButtonCount(); ++index) {
        HWND button = driveBar.Button(index);
        WinSetWindowULong(button, QWL_USER, index);
        previousProcedures[index] = WinSubclassWindow(button, DriveButtonProc);
    }
}

PFNWP PreviousDriveButtonProc(ULONG index) {
    return index < previousProcedures.size() ? previousProcedures[index] : nullptr;
}

MRESULT EXPENTRY DriveButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    bool handled = false;
    MRESULT answer = dragHandler ? dragHandler(hwnd, msg, mp1, handled) : nullptr;
    if (handled)
        return answer;
    PFNWP previous = PreviousDriveButtonProc(WinQueryWindowULong(hwnd, QWL_USER));
    if (previous == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    return previous(hwnd, msg, mp1, mp2);
}
