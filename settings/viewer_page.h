// The notebook's viewer page: the extension list, each extension's viewer,
// adding and deleting extensions, and the built-in table.
#pragma once

#include <os2.h>

MRESULT EXPENTRY ViewerPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
