// WC_MLE: multi-line text without a limit, read-only or editable, with
// both scroll bars and a format rectangle that follows the window;
// MLN_SETFOCUS, MLN_KILLFOCUS and MLN_CHANGE.
#pragma once

#include <os2.h>

namespace pm::controls {

MRESULT MultiLineEditProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
