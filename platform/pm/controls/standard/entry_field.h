// WC_ENTRYFIELD: a single-line edit field with a text limit, selection,
// caret, clipboard, read-only mode, and EN_SETFOCUS/EN_KILLFOCUS/EN_CHANGE.
#pragma once

#include <os2.h>

namespace pm::controls {

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls
