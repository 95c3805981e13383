#include "pm/controls/standard/standard_look.h"

#include <algorithm>
#include <cmath>

#include "pm/look.h"

namespace pm::controls {
namespace {

RECTL Inset(const RECTL& rect, LONG by) {
    return RECTL{rect.xLeft + by, rect.yBottom + by, rect.xRight - by, rect.yTop - by};
}

}  // namespace

RECTL DrawSunkenField(HPS hps, const RECTL& rect, LONG background) {
    RECTL inside = look::DrawEdge(hps, rect, look::Edge::kSunken, 2);
    look::Fill(hps, inside, look::Rgb(background));
    return inside;
}

RECTL DrawRaisedFace(HPS hps, const RECTL& rect, Pressed pressed) {
    look::Edge edge = pressed == Pressed::Yes ? look::Edge::kSunken : look::Edge::kRaised;
    RECTL inside = look::DrawEdge(hps, rect, edge, 2);
    look::Fill(hps, inside, look::Rgb(SYSCLR_BUTTONMIDDLE));
    return inside;
}

void DrawFocusFrame(HPS hps, const RECTL& rect) {
    look::DrawFocusFrame(hps, rect);
}

void DrawLabel(HPS hps, const RECTL& rect, std::string_view text, ULONG alignment,
               Enabled enabled) {
    look::DrawLabel(hps, rect, text, alignment, look::Rgb(SYSCLR_WINDOWTEXT),
                    enabled == Enabled::Yes);
}

void DrawCheckBox(HPS hps, const RECTL& box, USHORT checkState, Enabled enabled) {
    RECTL inside = DrawSunkenField(hps, box, SYSCLR_ENTRYFIELD);
    ULONG mark = look::Rgb(enabled == Enabled::Yes ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
    if (checkState == 1) {
        look::DrawCheckMark(hps, inside, mark);
    } else if (checkState == 2) {
        look::Fill(hps, Inset(inside, 2), look::Rgb(SYSCLR_BUTTONDARK));
    }
}

// Fills a disc row by row (the look has rectangles only).
void FillDisc(HPS hps, double cx, double cy, double radius, ULONG rgb) {
    for (LONG y = static_cast<LONG>(cy - radius); y <= static_cast<LONG>(cy + radius); ++y) {
        double dy = y + 0.5 - cy;
        if (dy * dy > radius * radius) {
            continue;
        }
        double half = std::sqrt(radius * radius - dy * dy);
        LONG left = static_cast<LONG>(std::lround(cx - half));
        LONG right = static_cast<LONG>(std::lround(cx + half));
        if (right > left) {
            look::Fill(hps, RECTL{left, y, right, y + 1}, rgb);
        }
    }
}

void DrawRadioButton(HPS hps, const RECTL& box, bool checked, Enabled enabled) {
    double cx = (box.xLeft + box.xRight) / 2.0;
    double cy = (box.yBottom + box.yTop) / 2.0;
    double radius = std::min(box.xRight - box.xLeft, box.yTop - box.yBottom) / 2.0;
    // A sunken ring: dark above, light below, the field inside.
    FillDisc(hps, cx, cy + 0.5, radius, look::Rgb(SYSCLR_BUTTONDARK));
    FillDisc(hps, cx, cy - 0.5, radius - 0.5, look::Rgb(SYSCLR_BUTTONLIGHT));
    FillDisc(hps, cx, cy, radius - 1.5, look::Rgb(SYSCLR_ENTRYFIELD));
    if (checked) {
        ULONG dot =
            look::Rgb(enabled == Enabled::Yes ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
        FillDisc(hps, cx, cy, radius / 2.5, dot);
    }
}

void DrawArrowButton(HPS hps, const RECTL& rect, ArrowDirection direction, Pressed pressed) {
    RECTL face = DrawRaisedFace(hps, rect, pressed);
    look::Arrow arrow = direction == ArrowDirection::Up     ? look::Arrow::kUp
                        : direction == ArrowDirection::Down ? look::Arrow::kDown
                        : direction == ArrowDirection::Left ? look::Arrow::kLeft
                                                            : look::Arrow::kRight;
    look::DrawArrow(hps, face, arrow, look::Rgb(SYSCLR_WINDOWTEXT));
}

void DrawScrollBar(HPS hps, const RECTL& rect, bool vertical, LONG first, LONG visible,
                   LONG total) {
    look::Fill(hps, rect, look::Rgb(SYSCLR_SCROLLBAR));
    LONG thickness = vertical ? rect.xRight - rect.xLeft : rect.yTop - rect.yBottom;
    RECTL back = rect;
    RECTL forward = rect;
    if (vertical) {
        back.yBottom = rect.yTop - thickness;
        forward.yTop = rect.yBottom + thickness;
    } else {
        back.xRight = rect.xLeft + thickness;
        forward.xLeft = rect.xRight - thickness;
    }
    DrawArrowButton(hps, back, vertical ? ArrowDirection::Up : ArrowDirection::Left, Pressed::No);
    DrawArrowButton(hps, forward, vertical ? ArrowDirection::Down : ArrowDirection::Right,
                    Pressed::No);
    LONG track = (vertical ? rect.yTop - rect.yBottom : rect.xRight - rect.xLeft) - 2 * thickness;
    if (total <= 0 || track <= 0) {
        return;
    }
    LONG length = std::clamp<LONG>(track * std::min(visible, total) / total, thickness / 2, track);
    LONG offset =
        total > visible ? (track - length) * first / std::max<LONG>(1, total - visible) : 0;
    offset = std::clamp<LONG>(offset, 0, track - length);
    RECTL thumb = rect;
    if (vertical) {
        thumb.yTop = rect.yTop - thickness - offset;
        thumb.yBottom = thumb.yTop - length;
    } else {
        thumb.xLeft = rect.xLeft + thickness + offset;
        thumb.xRight = thumb.xLeft + length;
    }
    DrawRaisedFace(hps, thumb, Pressed::No);
}

}  // namespace pm::controls
