// Dragging records out of either pane.
#pragma once

#include <os2.h>

struct AppState;

// Drags the marked records of `container`, or `record` alone when it is not
// marked (single-record mode of the program's DropRequest), and returns
// when the drag has ended: 1 when a drag ran, 0 without a record or while
// another drop is still being carried out.
ULONG StartDrag(AppState& state, PRECORDCORE record, HWND container);
