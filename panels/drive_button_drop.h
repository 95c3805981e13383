// Drive buttons as drop targets: the inverted border while a drag is over
// one, and a drop that opens the choose-destination dialog at the root of
// the button's drive. The bookmark button "*" has no drive and takes no
// drop.
#pragma once

#include <os2.h>

// Draws the 4-pixel border by inverting the pixels under it, so drawing it
// twice restores the button.
void ToggleDropEmphasis(HWND button);

// A new drag starts with no button showing emphasis.
void ForgetDriveButtonEmphasis();

// DM_DRAGOVER, DM_DRAGLEAVE and DM_DROP of a drive button; `handled` is
// false for every other message.
MRESULT DriveButtonDragMessage(HWND button, ULONG msg, MPARAM mp1, bool& handled);
