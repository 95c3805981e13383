// Invalid areas of windows and the WM_PAINT they cause. A window's update area
// is kept as one bounding rectangle in its own coordinates.
#pragma once

#include "pm/window_manager.h"

namespace pm {

bool IsRectEmpty(const RECTL& rect);
RECTL IntersectRects(const RECTL& a, const RECTL& b);
RECTL UnionRects(const RECTL& a, const RECTL& b);
RECTL WindowRectLocked(const Window& window);

// Marks part of a window (all of it when rect is null) as needing WM_PAINT.
void InvalidateWindowLocked(Window& window, const RECTL* rect, bool includeChildren);
// Marks what a window covers in its parent as needing paint, before the
// window is hidden, moved or destroyed.
void InvalidateUncoveredLocked(Window& window);

}  // namespace pm
