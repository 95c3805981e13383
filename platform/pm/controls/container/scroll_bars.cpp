#include "scroll_bars.h"

#include <algorithm>

namespace container {
namespace {

constexpr LONG kMinimumThumb = 8;

bool Inside(const RECTL& rect, POINTL at) {
    return at.x >= rect.xLeft && at.x < rect.xRight && at.y >= rect.yBottom && at.y < rect.yTop;
}

struct Track {
    LONG start;
    LONG length;
};

// Thumb start and length along a track for a content/viewport/position triple.
Track ThumbOn(Track track, LONG content, LONG page, LONG position) {
    if (content <= page || track.length <= 0) {
        return Track{track.start, track.length};
    }
    LONG length = std::max<LONG>(
        kMinimumThumb, static_cast<LONG>(static_cast<long long>(track.length) * page / content));
    length = std::min(length, track.length);
    const LONG travel = track.length - length;
    const LONG offset =
        static_cast<LONG>(static_cast<long long>(travel) * position / (content - page));
    return Track{track.start + offset, length};
}

}  // namespace

ScrollBarBoxes VerticalBar(const ViewLayout& layout, const LayoutInput& input) {
    ScrollBarBoxes bar;
    bar.vertical = true;
    const RECTL viewport = layout.Viewport();
    const LONG top = std::max(layout.HeadingArea().yTop, viewport.yTop);
    bar.bar = RECTL{viewport.xRight, viewport.yBottom, viewport.xRight + input.scrollBarWidth, top};
    const LONG arrow = std::min(input.scrollBarWidth, (top - viewport.yBottom) / 2);
    bar.back = RECTL{bar.bar.xLeft, top - arrow, bar.bar.xRight, top};
    bar.forward = RECTL{bar.bar.xLeft, viewport.yBottom, bar.bar.xRight, viewport.yBottom + arrow};
    bar.enabled = layout.MaxScrollY() > 0;
    // The track runs top-down in workspace terms; PM y grows upward.
    const Track track{0, bar.back.yBottom - bar.forward.yTop};
    const Track thumb =
        ThumbOn(track, layout.ContentHeight(), layout.ViewportHeight(), layout.ScrollY());
    bar.thumb = RECTL{bar.bar.xLeft, bar.back.yBottom - thumb.start - thumb.length, bar.bar.xRight,
                      bar.back.yBottom - thumb.start};
    return bar;
}

ScrollBarBoxes HorizontalBar(const ViewLayout& layout, const LayoutInput& input) {
    ScrollBarBoxes bar;
    bar.vertical = false;
    const RECTL viewport = layout.Viewport();
    bar.bar = RECTL{viewport.xLeft, 0, viewport.xRight, input.scrollBarHeight};
    const LONG arrow = std::min(input.scrollBarHeight, (viewport.xRight - viewport.xLeft) / 2);
    bar.back = RECTL{viewport.xLeft, 0, viewport.xLeft + arrow, input.scrollBarHeight};
    bar.forward = RECTL{viewport.xRight - arrow, 0, viewport.xRight, input.scrollBarHeight};
    bar.enabled = layout.MaxScrollX() > 0;
    const Track track{bar.back.xRight, bar.forward.xLeft - bar.back.xRight};
    const Track thumb =
        ThumbOn(track, layout.ContentWidth(), layout.ViewportWidth(), layout.ScrollX());
    bar.thumb = RECTL{thumb.start, 0, thumb.start + thumb.length, input.scrollBarHeight};
    return bar;
}

RECTL ScrollCorner(const LayoutInput& input) {
    return RECTL{input.windowWidth - input.scrollBarWidth, 0, input.windowWidth,
                 input.scrollBarHeight};
}

ScrollPart HitScrollBar(const ScrollBarBoxes& bar, POINTL at) {
    if (!Inside(bar.bar, at) || !bar.enabled) {
        return ScrollPart::kNone;
    }
    if (Inside(bar.back, at)) {
        return ScrollPart::kLineBack;
    }
    if (Inside(bar.forward, at)) {
        return ScrollPart::kLineForward;
    }
    if (Inside(bar.thumb, at)) {
        return ScrollPart::kThumb;
    }
    const bool before = bar.vertical ? at.y >= bar.thumb.yTop : at.x < bar.thumb.xLeft;
    return before ? ScrollPart::kPageBack : ScrollPart::kPageForward;
}

LONG ScrollForThumb(const ScrollBarBoxes& bar, const ViewLayout& layout, LONG pixel) {
    const LONG trackLength =
        bar.vertical ? bar.back.yBottom - bar.forward.yTop : bar.forward.xLeft - bar.back.xRight;
    const LONG thumbLength =
        bar.vertical ? bar.thumb.yTop - bar.thumb.yBottom : bar.thumb.xRight - bar.thumb.xLeft;
    const LONG travel = trackLength - thumbLength;
    const LONG maximum = bar.vertical ? layout.MaxScrollY() : layout.MaxScrollX();
    if (travel <= 0) {
        return 0;
    }
    const LONG clamped = std::clamp<LONG>(pixel, 0, travel);
    return static_cast<LONG>(static_cast<long long>(clamped) * maximum / travel);
}

}  // namespace container
