// WC_SPINBUTTON: a field with up and down arrows over a numeric range
// (SPBM_SETLIMITS) or an array of texts (SPBM_SETARRAY); SPBN_UPARROW,
// SPBN_DOWNARROW, SPBN_CHANGE, SPBN_ENDSPIN and the focus notifications.
#pragma once

#include <os2.h>

namespace pm::controls {

MRESULT SpinButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
