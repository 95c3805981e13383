#include "pm/controls/standard/standard_look.h"

#include <algorithm>
#include <string>

namespace pm::controls {
namespace {

void Line(HPS hps, LONG x1, LONG y1, LONG x2, LONG y2, LONG color) {
    POINTL from{x1, y1};
    POINTL to{x2, y2};
    GpiSetColor(hps, color);
    GpiMove(hps, &from);
    GpiLine(hps, &to);
}

// Two-pixel 3-D edge: `light` on the top and left, `dark` on the bottom and right.
void Edge(HPS hps, const RECTL& rect, LONG light, LONG dark) {
    LONG right = rect.xRight - 1;
    LONG top = rect.yTop - 1;
    for (LONG i = 0; i < 2; ++i) {
        Line(hps, rect.xLeft + i, rect.yBottom + i, rect.xLeft + i, top - i, light);
        Line(hps, rect.xLeft + i, top - i, right - i, top - i, light);
        Line(hps, right - i, top - i, right - i, rect.yBottom + i, dark);
        Line(hps, right - i, rect.yBottom + i, rect.xLeft + i, rect.yBottom + i, dark);
    }
}

RECTL Inset(const RECTL& rect, LONG by) {
    return RECTL{rect.xLeft + by, rect.yBottom + by, rect.xRight - by, rect.yTop - by};
}

}  // namespace

RECTL DrawSunkenField(HPS hps, const RECTL& rect, LONG background) {
    Edge(hps, rect, SYSCLR_BUTTONDARK, SYSCLR_BUTTONLIGHT);
    RECTL inside = Inset(rect, 2);
    WinFillRect(hps, &inside, background);
    return inside;
}

RECTL DrawRaisedFace(HPS hps, const RECTL& rect, Pressed pressed) {
    if (pressed == Pressed::Yes) {
        Edge(hps, rect, SYSCLR_BUTTONDARK, SYSCLR_BUTTONLIGHT);
    } else {
        Edge(hps, rect, SYSCLR_BUTTONLIGHT, SYSCLR_BUTTONDARK);
    }
    RECTL inside = Inset(rect, 2);
    WinFillRect(hps, &inside, SYSCLR_BUTTONMIDDLE);
    return inside;
}

void DrawFocusFrame(HPS hps, const RECTL& rect) {
    WinDrawBorder(hps, const_cast<RECTL*>(&rect), 1, 1, SYSCLR_WINDOWTEXT, SYSCLR_DIALOGBACKGROUND,
                  DB_STANDARD);
}

void DrawLabel(HPS hps, const RECTL& rect, std::string_view text, ULONG alignment,
               Enabled enabled) {
    RECTL area = rect;
    std::string copy(text);
    WinDrawText(hps, static_cast<LONG>(copy.size()), copy.data(), &area,
                enabled == Enabled::Yes ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT,
                SYSCLR_DIALOGBACKGROUND, alignment | DT_MNEMONIC);
}

void DrawCheckBox(HPS hps, const RECTL& box, USHORT checkState, Enabled enabled) {
    RECTL inside = DrawSunkenField(hps, box, SYSCLR_ENTRYFIELD);
    LONG mark = enabled == Enabled::Yes ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
    if (checkState == 1) {
        LONG x = inside.xLeft + 1;
        LONG y = (inside.yBottom + inside.yTop) / 2;
        LONG foot = inside.yBottom + 2;
        for (LONG thick = 0; thick < 2; ++thick) {
            Line(hps, x, y + thick, x + (y - foot), foot + thick, mark);
            Line(hps, x + (y - foot), foot + thick, inside.xRight - 2, inside.yTop - 2 + thick,
                 mark);
        }
    } else if (checkState == 2) {
        RECTL half = Inset(inside, 2);
        WinFillRect(hps, &half, SYSCLR_BUTTONDARK);
    }
}

void DrawRadioButton(HPS hps, const RECTL& box, bool checked, Enabled enabled) {
    // A diamond-free round button: sunken edge arcs approximated by the field,
    // the dot filled square-ish in the centre.
    RECTL inside = DrawSunkenField(hps, box, SYSCLR_ENTRYFIELD);
    if (checked) {
        LONG size = std::max<LONG>(2, (inside.xRight - inside.xLeft) / 2);
        LONG cx = (inside.xLeft + inside.xRight) / 2;
        LONG cy = (inside.yBottom + inside.yTop) / 2;
        RECTL dot{cx - size / 2, cy - size / 2, cx - size / 2 + size, cy - size / 2 + size};
        WinFillRect(hps, &dot,
                    enabled == Enabled::Yes ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT);
    }
}

void DrawArrowButton(HPS hps, const RECTL& rect, ArrowDirection direction, Pressed pressed) {
    RECTL face = DrawRaisedFace(hps, rect, pressed);
    LONG cx = (face.xLeft + face.xRight) / 2;
    LONG cy = (face.yBottom + face.yTop) / 2;
    LONG size = std::max<LONG>(1, std::min(face.xRight - face.xLeft, face.yTop - face.yBottom) / 4);
    for (LONG i = 0; i <= size; ++i) {
        switch (direction) {
            case ArrowDirection::Up:
                Line(hps, cx - i, cy + size / 2 - i, cx + i, cy + size / 2 - i, SYSCLR_WINDOWTEXT);
                break;
            case ArrowDirection::Down:
                Line(hps, cx - i, cy - size / 2 + i, cx + i, cy - size / 2 + i, SYSCLR_WINDOWTEXT);
                break;
            case ArrowDirection::Left:
                Line(hps, cx - size / 2 + i, cy - i, cx - size / 2 + i, cy + i, SYSCLR_WINDOWTEXT);
                break;
            case ArrowDirection::Right:
                Line(hps, cx + size / 2 - i, cy - i, cx + size / 2 - i, cy + i, SYSCLR_WINDOWTEXT);
                break;
        }
    }
}

void DrawScrollBar(HPS hps, const RECTL& rect, bool vertical, LONG first, LONG visible,
                   LONG total) {
    WinFillRect(hps, const_cast<RECTL*>(&rect), SYSCLR_SCROLLBAR);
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
