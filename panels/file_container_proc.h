// The file pane container's subclass: it scrolls the list while a selection
// is swept past its top or bottom edge, and carries out a drop that another
// running copy of the program asks it to render.
#pragma once

#include <os2.h>

struct AppState;

// Puts FileContainerProc in front of the file pane's container.
void SubclassFileContainer(AppState& state);

MRESULT EXPENTRY FileContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
