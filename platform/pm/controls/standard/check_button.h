// Check boxes and radio buttons: the WC_BUTTON styles BS_CHECKBOX,
// BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE, BS_RADIOBUTTON and
// BS_AUTORADIOBUTTON. Push buttons are drawn by the button class itself.
#pragma once

#include <os2.h>

namespace pm::controls {

// True for the button styles this procedure draws.
bool IsCheckButtonStyle(ULONG style);

MRESULT CheckButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
