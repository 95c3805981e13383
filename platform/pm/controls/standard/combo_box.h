// WC_COMBOBOX as a drop-down list (CBS_DROPDOWNLIST): a field showing the
// selected item over a list that drops down below it. The list messages
// (LM_*) go to the list; CBN_LBSELECT, CBN_ENTER and CBN_SHOWLIST go to the
// owner.
#pragma once

#include <os2.h>

namespace pm::controls {

// The child list's id, as PM numbers it.
inline constexpr ULONG CBID_LIST = 0x029A;

MRESULT ComboBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
