// WC_LISTBOX: items with handles, single or multiple selection, scrolling with
// a vertical scroll bar, LN_SELECT and LN_ENTER (double click or Enter).
#pragma once

#include <os2.h>

namespace pm::controls {

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
