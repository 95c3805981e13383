// WC_NOTEBOOK: pages with major tabs on the right, a status line and the two
// page buttons. A page's window can be attached when the page is first
// selected (BKN_PAGESELECTED), so page dialogs load lazily.
#pragma once

#include <os2.h>

namespace pm::controls {

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
