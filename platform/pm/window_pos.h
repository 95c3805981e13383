// Internal entry points of positioning, shared with the display driver's input
// path: changes that come from the host window must not be pushed back to it.
#pragma once

#include "pm/window_manager.h"

namespace pm {

enum class HostSync { kToHost, kFromHost };

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl,
                  HostSync sync);
BOOL ShowWindow(HWND hwnd, bool show, HostSync sync);

// The deepest visible window under a point given in hwnd's coordinates; hwnd
// itself when no child holds it, NULLHANDLE when the point is outside.
HWND WindowFromPointLocked(HWND hwnd, POINTL point, bool children);

}  // namespace pm
