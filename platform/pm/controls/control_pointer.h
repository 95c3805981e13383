// WM_CONTROLPOINTER: while the pointer is over a control, its owner may choose
// the pointer shown (hints in a status line use this too).
#pragma once

#include <os2.h>

namespace pm {

// Asks the control's owner for the pointer (arrow unless it answers another)
// and shows it.
void SetControlPointer(HWND control);

}  // namespace pm
