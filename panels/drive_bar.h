// The drive bar's settings and its buttons' window procedure: one text
// button per present drive, "A:" to "Z:", and the bookmark button "*" last.
#pragma once

#include <os2.h>

#include "panels/button_bar.h"

inline constexpr ULONG kDriveBarBaseId = 400;
inline constexpr ULONG kFirstDriveButtonId = 401;
inline constexpr USHORT kDriveButtonWidth = 24;
inline constexpr USHORT kDriveButtonHeight = 20;
inline constexpr ULONG kDriveButtonStyle = BS_NOPOINTERFOCUS;
inline constexpr USHORT kDriveLabelStride = 4;

// The drive bar's parameters: `count` labels of kDriveLabelStride bytes each
// at `labels`, the grid of the fit rule, insets from the tool bar's
// parameters and grid.
BarParameters DriveBarParameters(const CHAR* labels, USHORT count, BarGrid grid,
                                 const BarParameters& toolBar, BarGrid toolGrid);

// A drag message a drive button meets first: sets `handled` and returns the
// answer when it took the message.  Drag and drop lies above the panels, so
// start-up hands its handler in; without one the buttons take no drags.
using DriveButtonDragHandler = MRESULT (*)(HWND button, ULONG msg, MPARAM mp1, bool& handled);
void SetDriveButtonDragHandler(DriveButtonDragHandler handler);

// Puts DriveButtonProc in front of every button of the bar; the previous
// procedure is kept by the button's index, which goes into its window word 0.
void SubclassDriveButtons(const ButtonBar& driveBar);

// The procedure of every drive button; passes each message on to the
// procedure it replaced.
MRESULT EXPENTRY DriveButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The procedure a drive button had before SubclassDriveButtons.
PFNWP PreviousDriveButtonProc(ULONG index);
