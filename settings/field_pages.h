// The notebook pages whose entry fields each edit one setting: paths,
// editor, archiver, the eight user programs and the search tool. A field's
// text replaces its setting when the field loses the focus.
#pragma once

#include <os2.h>

MRESULT EXPENTRY FieldPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
