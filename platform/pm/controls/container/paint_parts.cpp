#include "paint_parts.h"

#include <algorithm>

#include "pm/look.h"
#include "scroll_bars.h"

namespace container {
namespace {

ULONG Alignment(ULONG cfa) {
    if (cfa & CFA_RIGHT) {
        return DT_RIGHT;
    }
    return cfa & CFA_CENTER ? DT_CENTER : DT_LEFT;
}

// One line of the tree's connecting lines, in window coordinates.
void Line(const PaintContext& context, LONG x1, LONG y1, LONG x2, LONG y2, LONG width) {
    const RECTL rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + width,
                     std::max(y1, y2) + width};
    pm::look::Fill(context.hps, Intersection(rect, context.layout.Viewport()),
                   pm::look::Rgb(SYSCLR_BUTTONDARK));
}

void PaintScrollBar(const PaintContext& context, const ScrollBarBoxes& bar) {
    if (bar.bar.xRight <= bar.bar.xLeft || bar.bar.yTop <= bar.bar.yBottom) {
        return;
    }
    pm::look::Fill(context.hps, bar.bar, pm::look::Rgb(SYSCLR_SCROLLBAR));
    const ULONG arrowColour =
        bar.enabled ? pm::look::Rgb(SYSCLR_WINDOWTEXT) : pm::look::DisabledForeground(context.hwnd);
    const pm::look::ButtonState state{false, false, false, bar.enabled};
    const RECTL back = pm::look::DrawButtonFace(context.hps, bar.back, state);
    pm::look::DrawArrow(context.hps, back,
                        bar.vertical ? pm::look::Arrow::kUp : pm::look::Arrow::kLeft, arrowColour);
    const RECTL forward = pm::look::DrawButtonFace(context.hps, bar.forward, state);
    pm::look::DrawArrow(context.hps, forward,
                        bar.vertical ? pm::look::Arrow::kDown : pm::look::Arrow::kRight,
                        arrowColour);
    if (bar.enabled) {
        pm::look::DrawButtonFace(context.hps, bar.thumb, state);
    }
}

}  // namespace

bool Meets(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

RECTL Intersection(const RECTL& a, const RECTL& b) {
    return RECTL{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
                 std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}

void DrawTextIn(const PaintContext& context, const RECTL& rect, std::string_view text,
                ULONG alignment, ULONG rgb) {
    if (text.empty()) {
        return;
    }
    RECTL area = rect;
    WinDrawText(context.hps, static_cast<LONG>(text.size()), text.data(), &area,
                static_cast<LONG>(rgb), static_cast<LONG>(context.background),
                alignment | DT_VCENTER);
}

void PaintContainerTitle(const PaintContext& context) {
    const RECTL area = context.layout.TitleArea();
    const CNRINFO& info = context.control.Info();
    if (area.yTop <= area.yBottom || !info.pszCnrTitle || !Meets(area, context.update)) {
        return;
    }
    pm::look::Fill(context.hps, area, context.background);
    const ULONG attr = info.flWindowAttr;
    const ULONG alignment = attr & CA_TITLELEFT    ? DT_LEFT
                            : attr & CA_TITLERIGHT ? DT_RIGHT
                                                   : DT_CENTER;
    RECTL text{area.xLeft + kCellPad, area.yBottom, area.xRight - kCellPad, area.yTop};
    if (attr & CA_TITLESEPARATOR) {
        text.yBottom += 1;
        pm::look::DrawSeparator(context.hps,
                                RECTL{area.xLeft, area.yBottom, area.xRight, area.yBottom + 1});
    }
    DrawTextIn(context, text, info.pszCnrTitle, alignment, context.text);
}

void PaintColumnTitles(const PaintContext& context) {
    const RECTL area = context.layout.HeadingArea();
    if (area.yTop <= area.yBottom || !Meets(area, context.update)) {
        return;
    }
    pm::look::Fill(context.hps, area, context.background);
    bool separatorBelow = false;
    for (const ColumnBox& column : context.layout.Columns()) {
        const LONG left = area.xLeft + column.left - context.layout.ScrollX();
        const RECTL cell{left + kCellPad, area.yBottom + 1, left + column.width - kCellPad,
                         area.yTop};
        if (cell.xRight < area.xLeft || cell.xLeft > area.xRight) {
            continue;
        }
        DrawTextIn(context, Intersection(cell, area), FieldColumns::TitleText(*column.field),
                   Alignment(column.field->flTitle), context.text);
        separatorBelow |= (column.field->flTitle & CFA_HORZSEPARATOR) ||
                          (column.field->flData & CFA_HORZSEPARATOR);
        if (column.field->flData & CFA_SEPARATOR) {
            const LONG x = left + column.width - 1;
            pm::look::Fill(context.hps,
                           Intersection(RECTL{x, area.yBottom, x + 1, area.yTop}, area),
                           pm::look::Rgb(SYSCLR_BUTTONDARK));
        }
    }
    if (separatorBelow) {
        pm::look::DrawSeparator(context.hps,
                                RECTL{area.xLeft, area.yBottom, area.xRight, area.yBottom + 1});
    }
}

// Each level draws a vertical line through the row while the branch goes on
// below it, and a stub to the record; a record with children gets a button.
void PaintTreeLinesAndButton(const PaintContext& context, const RecordNode* node,
                             const RecordBoxes& boxes) {
    const ViewLayout& layout = context.layout;
    const CNRINFO& info = context.control.Info();
    const RECTL row = layout.ToWindow(boxes.whole);
    const LONG middle = (row.yBottom + row.yTop) / 2;
    const LONG indent = info.cxTreeIndent > 0 ? info.cxTreeIndent : kDefaultIndent;
    const SIZEL button{info.slTreeBitmapOrIcon.cx > 0 ? info.slTreeBitmapOrIcon.cx : 12,
                       info.slTreeBitmapOrIcon.cy > 0 ? info.slTreeBitmapOrIcon.cy : 12};
    const LONG width = std::max<LONG>(1, info.cxTreeLine);
    const LONG origin = layout.Viewport().xLeft - layout.ScrollX();
    auto levelX = [&](LONG depth) { return origin + depth * indent + button.cx / 2; };

    if (info.flWindowAttr & CA_TREELINE) {
        const LONG x = levelX(boxes.depth);
        Line(context, x, middle, row.xLeft - kIconGap / 2, middle, width);
        const bool above = node->parent || node->prev;
        Line(context, x, above ? row.yTop : middle, x, node->next ? row.yBottom : middle, width);
        LONG depth = boxes.depth - 1;
        for (const RecordNode* up = node->parent; up; up = up->parent, --depth) {
            if (up->next) {
                Line(context, levelX(depth), row.yBottom, levelX(depth), row.yTop, width);
            }
        }
    }
    if (boxes.button.Empty()) {
        return;
    }
    const RECTL box = layout.ToWindow(boxes.button);
    const bool expanded = node->Record()->flRecordAttr & CRA_EXPANDED;
    const HPOINTER image = expanded ? info.hptrExpanded : info.hptrCollapsed;
    if (image) {
        pm::look::DrawPointerImage(context.hps, box, image, false);
        return;
    }
    const LONG side = std::min(box.xRight - box.xLeft, box.yTop - box.yBottom) - 2;
    const LONG cx = (box.xLeft + box.xRight) / 2;
    const LONG cy = (box.yBottom + box.yTop) / 2;
    const RECTL square{cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side};
    const RECTL face = pm::look::DrawEdge(context.hps, square, pm::look::Edge::kRaised);
    pm::look::Fill(context.hps, face, pm::look::Rgb(SYSCLR_BUTTONMIDDLE));
    const ULONG mark = pm::look::Rgb(SYSCLR_WINDOWTEXT);
    pm::look::Fill(context.hps, RECTL{face.xLeft + 1, cy, face.xRight - 1, cy + 1}, mark);
    if (!expanded) {
        pm::look::Fill(context.hps, RECTL{cx, face.yBottom + 1, cx + 1, face.yTop - 1}, mark);
    }
}

void PaintScrollBars(const PaintContext& context, const LayoutInput& input) {
    PaintScrollBar(context, VerticalBar(context.layout, input));
    PaintScrollBar(context, HorizontalBar(context.layout, input));
    pm::look::Fill(context.hps, ScrollCorner(input), pm::look::Rgb(SYSCLR_BUTTONMIDDLE));
}

}  // namespace container
