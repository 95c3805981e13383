#include "container_paint.h"

#include <algorithm>

#include "container_trace.h"
#include "paint_parts.h"
#include "pm/look.h"

namespace container {
namespace {

void UseRgbColours(HPS hps) {
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
}

// Asks the owner to draw an item (WM_DRAWITEM). `drawn` is the owner's answer;
// returns false when the owner destroyed the container meanwhile.
bool AskOwnerToDraw(const PaintContext& context, RecordNode* node, PFIELDINFO field, ULONG part,
                    const RECTL& rect, bool& drawn) {
    const HWND self = context.hwnd;
    const HWND owner = WinQueryWindow(self, QW_OWNER);
    drawn = false;
    if (!owner) {
        return true;
    }
    CNRDRAWITEMINFO info{node->Record(), field};
    const ULONG attr = node->Record()->flRecordAttr;
    OWNERITEM item{self, context.hps, attr, attr,
                   attr, attr,        rect, static_cast<LONG>(WinQueryWindowUShort(self, QWS_ID)),
                   part, &info};
    // The owner draws with colour indexes, as on a fresh presentation space.
    GpiCreateLogColorTable(context.hps, 0, LCOLF_DEFAULT, 0, 0, nullptr);
    const MRESULT answer =
        WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(static_cast<USHORT>(item.idItem)), &item);
    TraceDrawItem(self, item, answer);
    if (!WinIsWindow(NULLHANDLE, self)) {
        return false;
    }
    GpiSetBackMix(context.hps, BM_LEAVEALONE);
    UseRgbColours(context.hps);
    drawn = LONGFROMMR(answer) != FALSE;
    return true;
}

// A one-pixel outline; with a dash length, dashed as PM marks a drag source.
void Outline(const PaintContext& context, const RECTL& rect, ULONG rgb, LONG dash) {
    const LONG step = dash > 0 ? 2 * dash : rect.xRight - rect.xLeft + rect.yTop - rect.yBottom;
    const LONG length = dash > 0 ? dash : step;
    for (LONG x = rect.xLeft; x < rect.xRight; x += step) {
        const LONG end = std::min(x + length, rect.xRight);
        pm::look::Fill(context.hps, RECTL{x, rect.yBottom, end, rect.yBottom + 1}, rgb);
        pm::look::Fill(context.hps, RECTL{x, rect.yTop - 1, end, rect.yTop}, rgb);
    }
    for (LONG y = rect.yBottom; y < rect.yTop; y += step) {
        const LONG end = std::min(y + length, rect.yTop);
        pm::look::Fill(context.hps, RECTL{rect.xLeft, y, rect.xLeft + 1, end}, rgb);
        pm::look::Fill(context.hps, RECTL{rect.xRight - 1, y, rect.xRight, end}, rgb);
    }
}

// In-use emphasis: the item's background hatched, under its text.
void PaintInUse(const PaintContext& context, const RecordNode* node, const RECTL& rect) {
    if (!(node->Record()->flRecordAttr & CRA_INUSE)) {
        return;
    }
    const ULONG hatch = pm::look::Rgb(SYSCLR_BUTTONMIDDLE);
    for (LONG y = rect.yBottom + 1; y < rect.yTop; y += 3) {
        pm::look::Fill(context.hps, RECTL{rect.xLeft, y, rect.xRight, y + 1}, hatch);
    }
}

// Source, target and cursor emphasis, drawn over the item.
void PaintFrames(const PaintContext& context, const RecordNode* node, const RECTL& rect) {
    const ULONG attr = node->Record()->flRecordAttr;
    if (attr & CRA_TARGET) {
        Outline(context, rect, context.text, 0);
    } else if (attr & CRA_SOURCE) {
        Outline(context, rect, context.text, 3);
    }
    if (node == context.control.Cursor() && context.control.HasFocus()) {
        pm::look::DrawFocusFrame(context.hps, rect);
    }
}

ULONG TextColour(const PaintContext& context, const RecordNode* node) {
    return node->Record()->flRecordAttr & CRA_SELECTED ? context.hiliteText : context.text;
}

// The tree name view shows a parent's state in its own icon (TREEITEMDESC);
// the other views show the record's icon, or its mini icon in CV_MINI.
HPOINTER IconOf(const PaintContext& context, const RECORDCORE* record) {
    const ULONG attr = context.control.Info().flWindowAttr;
    const bool full = record->cb >= sizeof(RECORDCORE);
    if (full && (attr & CV_TREE) && (attr & CV_NAME) && record->pTreeItemDesc) {
        const TREEITEMDESC& desc = *record->pTreeItemDesc;
        return record->flRecordAttr & CRA_EXPANDED ? desc.hptrExpanded : desc.hptrCollapsed;
    }
    if (full && (attr & CV_MINI) && record->hptrMiniIcon) {
        return record->hptrMiniIcon;
    }
    return record->hptrIcon;
}

bool PaintIcon(const PaintContext& context, RecordNode* node, const RecordBoxes& boxes) {
    if (boxes.icon.Empty()) {
        return true;
    }
    const RECTL rect = context.layout.ToWindow(boxes.icon);
    bool drawn = false;
    if ((context.control.Info().flWindowAttr & CA_OWNERDRAW) &&
        !AskOwnerToDraw(context, node, nullptr, CMA_ICON, rect, drawn)) {
        return false;
    }
    if (!drawn) {
        const HPOINTER icon = IconOf(context, node->Record());
        if (icon) {
            pm::look::DrawPointerImage(context.hps, rect, icon, false);
        }
    }
    return true;
}

bool PaintText(const PaintContext& context, RecordNode* node, const RecordBoxes& boxes) {
    const RECTL rect = context.layout.ToWindow(boxes.text);
    bool drawn = false;
    if ((context.control.Info().flWindowAttr & CA_OWNERDRAW) &&
        !AskOwnerToDraw(context, node, nullptr, CMA_TEXT, rect, drawn)) {
        return false;
    }
    if (!drawn) {
        if (node->Record()->flRecordAttr & CRA_SELECTED) {
            pm::look::DrawSelection(context.hps, rect, context.hwnd);
        } else {
            PaintInUse(context, node, rect);
        }
        const char* text = context.layout.ViewText(node->Record());
        const RECTL inner{rect.xLeft + kTextPad, rect.yBottom, rect.xRight, rect.yTop};
        DrawTextIn(context, inner, text ? text : "", DT_LEFT, TextColour(context, node));
    }
    PaintFrames(context, node, rect);
    return true;
}

bool PaintDetailRow(const PaintContext& context, RecordNode* node, const RecordBoxes& boxes) {
    const RECTL row = context.layout.ToWindow(boxes.whole);
    if (node->Record()->flRecordAttr & CRA_SELECTED) {
        pm::look::DrawSelection(context.hps, row, context.hwnd);
    } else {
        PaintInUse(context, node, row);
    }
    NumberDigits digits;
    for (const ColumnBox& column : context.layout.Columns()) {
        const RECTL cell{row.xLeft + column.left, row.yBottom,
                         row.xLeft + column.left + column.width, row.yTop};
        if (!Meets(cell, context.update)) {
            continue;
        }
        bool drawn = false;
        if ((column.field->flData & CFA_OWNER) &&
            !AskOwnerToDraw(context, node, column.field, CMA_TEXT, cell, drawn)) {
            return false;
        }
        if (!drawn) {
            const ULONG flags = column.field->flData;
            const ULONG alignment = flags & CFA_RIGHT    ? DT_RIGHT
                                    : flags & CFA_CENTER ? DT_CENTER
                                                         : DT_LEFT;
            const RECTL inner{cell.xLeft + kCellPad, cell.yBottom, cell.xRight - kCellPad,
                              cell.yTop};
            DrawTextIn(context, inner,
                       FieldColumns::DataText(*column.field, node->Record(), digits), alignment,
                       TextColour(context, node));
        }
        if (column.field->flData & CFA_SEPARATOR) {
            pm::look::Fill(context.hps,
                           RECTL{cell.xRight - 1, cell.yBottom, cell.xRight, cell.yTop},
                           pm::look::Rgb(SYSCLR_BUTTONDARK));
        }
    }
    PaintFrames(context, node, row);
    return true;
}

bool PaintRecord(const PaintContext& context, RecordNode* node) {
    const RecordBoxes boxes = context.layout.BoxesOf(node);
    if (context.layout.Kind() == ViewKind::kDetail) {
        return PaintDetailRow(context, node, boxes);
    }
    if (context.layout.Kind() == ViewKind::kTree) {
        PaintTreeLinesAndButton(context, node, boxes);
    }
    return PaintIcon(context, node, boxes) && PaintText(context, node, boxes);
}

// The rows of the update rectangle only, so a paint costs what is visible.
bool PaintRecords(const PaintContext& context) {
    const RECTL area = Intersection(context.update, context.layout.Viewport());
    if (area.xRight <= area.xLeft || area.yTop <= area.yBottom) {
        return true;
    }
    const POINTL topLeft = context.layout.ToWorkspace(area.xLeft, area.yTop - 1);
    const POINTL bottomRight = context.layout.ToWorkspace(area.xRight - 1, area.yBottom);
    // Tree lines reach left of a record's box: take whole rows.
    const Box box{context.layout.Kind() == ViewKind::kFlow ? topLeft.x : 0, topLeft.y,
                  context.layout.Kind() == ViewKind::kFlow ? bottomRight.x + 1
                                                           : context.layout.ContentWidth() + 1,
                  bottomRight.y + 1};
    for (ULONG row : context.layout.RowsIn(box)) {
        if (!PaintRecord(context, context.layout.RowNode(row))) {
            return false;
        }
    }
    if (context.control.SourceEmphasis()) {
        pm::look::DrawFocusFrame(context.hps, context.layout.Viewport());
    }
    return true;
}

}  // namespace

MRESULT PaintContainer(HWND hwnd, ContainerControl& control) {
    RECTL update{};
    const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    ViewLayout& layout = control.Layout();
    const PaintContext context{hwnd,
                               hps,
                               control,
                               layout,
                               update,
                               pm::look::Foreground(hwnd),
                               pm::look::Background(hwnd),
                               pm::look::HiliteForeground(hwnd),
                               pm::look::HiliteBackground(hwnd)};
    UseRgbColours(hps);
    pm::look::Fill(hps, update, context.background);
    if (PaintRecords(context)) {
        // Title, column titles and bars last: they cover rows cut at the edges.
        PaintColumnTitles(context);
        PaintContainerTitle(context);
        PaintScrollBars(context, control.WindowGeometry());
    }
    WinEndPaint(hps);
    return MRFROMLONG(0);
}

}  // namespace container
