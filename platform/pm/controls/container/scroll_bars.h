// The container's two scroll bars, drawn inside its own window: where their
// arrows, track and thumb lie, and which part a point hits.
#pragma once

#include <os2.h>

#include "view_layout.h"

namespace container {

enum class ScrollPart { kNone, kLineBack, kLineForward, kPageBack, kPageForward, kThumb };

struct ScrollBarBoxes {
    bool vertical = true;
    bool enabled = false;  // the content is larger than the viewport
    RECTL bar{};
    RECTL back{};     // up or left arrow
    RECTL forward{};  // down or right arrow
    RECTL thumb{};
};

ScrollBarBoxes VerticalBar(const ViewLayout& layout, const LayoutInput& input);
ScrollBarBoxes HorizontalBar(const ViewLayout& layout, const LayoutInput& input);
// The square where the two bars meet.
RECTL ScrollCorner(const LayoutInput& input);

ScrollPart HitScrollBar(const ScrollBarBoxes& bar, POINTL at);

// The scroll position that puts the thumb's leading edge at `pixel` along the track.
LONG ScrollForThumb(const ScrollBarBoxes& bar, const ViewLayout& layout, LONG pixel);

}  // namespace container
