// CM_ messages about the view: information block, viewport, record
// rectangles and scrolling.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "container_control.h"

namespace container {
namespace {

// Record rectangles are given relative to the viewport's lower left corner,
// so that "near the bottom of the viewport" is a small y.
RECTL RelativeTo(const RECTL& rect, const RECTL& viewport) {
    return RECTL{rect.xLeft - viewport.xLeft, rect.yBottom - viewport.yBottom,
                 rect.xRight - viewport.xLeft, rect.yTop - viewport.yBottom};
}

bool Meets(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

bool Holds(const RECTL& outer, const RECTL& inner) {
    return inner.xLeft >= outer.xLeft && inner.xRight <= outer.xRight &&
           inner.yBottom >= outer.yBottom && inner.yTop <= outer.yTop;
}

}  // namespace

ViewLayout& ContainerControl::Layout() {
    layout_.Update(store_, columns_, info_, host_.Measure(), host_.Geometry());
    return layout_;
}

MRESULT ContainerControl::SetCnrInfo(const CNRINFO* info, ULONG mask) {
    if (!info) {
        return MRFROMLONG(FALSE);
    }
    struct Field {
        ULONG bit;
        void (*copy)(CNRINFO&, const CNRINFO&);
    };
    static constexpr Field kFields[] = {
        {CMA_PSORTRECORD,
         [](CNRINFO& to, const CNRINFO& from) { to.pSortRecord = from.pSortRecord; }},
        {CMA_PFIELDINFOLAST,
         [](CNRINFO& to, const CNRINFO& from) { to.pFieldInfoLast = from.pFieldInfoLast; }},
        {CMA_PFIELDINFOOBJECT,
         [](CNRINFO& to, const CNRINFO& from) { to.pFieldInfoObject = from.pFieldInfoObject; }},
        {CMA_CNRTITLE, [](CNRINFO& to, const CNRINFO& from) { to.pszCnrTitle = from.pszCnrTitle; }},
        {CMA_FLWINDOWATTR,
         [](CNRINFO& to, const CNRINFO& from) { to.flWindowAttr = from.flWindowAttr; }},
        {CMA_PTLORIGIN, [](CNRINFO& to, const CNRINFO& from) { to.ptlOrigin = from.ptlOrigin; }},
        {CMA_DELTA, [](CNRINFO& to, const CNRINFO& from) { to.cDelta = from.cDelta; }},
        {CMA_SLBITMAPORICON,
         [](CNRINFO& to, const CNRINFO& from) { to.slBitmapOrIcon = from.slBitmapOrIcon; }},
        {CMA_SLTREEBITMAPORICON,
         [](CNRINFO& to, const CNRINFO& from) { to.slTreeBitmapOrIcon = from.slTreeBitmapOrIcon; }},
        {CMA_TREEBITMAP,
         [](CNRINFO& to, const CNRINFO& from) {
             to.hbmExpanded = from.hbmExpanded;
             to.hbmCollapsed = from.hbmCollapsed;
         }},
        {CMA_TREEICON,
         [](CNRINFO& to, const CNRINFO& from) {
             to.hptrExpanded = from.hptrExpanded;
             to.hptrCollapsed = from.hptrCollapsed;
         }},
        {CMA_LINESPACING,
         [](CNRINFO& to, const CNRINFO& from) { to.cyLineSpacing = from.cyLineSpacing; }},
        {CMA_CXTREEINDENT,
         [](CNRINFO& to, const CNRINFO& from) { to.cxTreeIndent = from.cxTreeIndent; }},
        {CMA_CXTREELINE, [](CNRINFO& to, const CNRINFO& from) { to.cxTreeLine = from.cxTreeLine; }},
        {CMA_XVERTSPLITBAR,
         [](CNRINFO& to, const CNRINFO& from) { to.xVertSplitbar = from.xVertSplitbar; }},
    };
    for (const Field& field : kFields) {
        if (mask & field.bit) {
            field.copy(info_, *info);
        }
    }
    layout_.MarkDirty();
    InvalidateAll();
    return MRFROMLONG(TRUE);
}

MRESULT ContainerControl::QueryCnrInfo(CNRINFO* info, ULONG bytes) {
    if (!info) {
        return MRFROMLONG(0);
    }
    CNRINFO current = info_;
    current.cRecords = store_.Count();
    current.cFields = columns_.Count();
    current.pFieldInfoLast = columns_.Last();
    const ULONG copied = std::min<ULONG>(bytes, sizeof current);
    std::memcpy(info, &current, copied);
    return MRFROMLONG(copied);
}

MRESULT ContainerControl::QueryViewportRect(RECTL* rect, USHORT which, bool rightSplit) {
    (void)rightSplit;  // the details view is never split
    if (!rect) {
        return MRFROMLONG(FALSE);
    }
    ViewLayout& layout = Layout();
    if (which == CMA_WORKSPACE) {
        // Workspace: origin at the top left of the content, y up.
        *rect = RECTL{layout.ScrollX(), -layout.ScrollY() - layout.ViewportHeight(),
                      layout.ScrollX() + layout.ViewportWidth(), -layout.ScrollY()};
    } else {
        *rect = layout.Viewport();
    }
    return MRFROMLONG(TRUE);
}

MRESULT ContainerControl::QueryRecordRect(RECTL* rect, const QUERYRECORDRECT* query) {
    if (!rect || !query) {
        return MRFROMLONG(FALSE);
    }
    RecordNode* node = store_.InsertedNode(query->pRecord);
    ViewLayout& layout = Layout();
    if (!node || !layout.Shows(node)) {
        return MRFROMLONG(FALSE);
    }
    const RecordBoxes boxes = layout.BoxesOf(node);
    Box box = boxes.whole;
    if (query->fsExtent == CMA_ICON && !boxes.icon.Empty()) {
        box = boxes.icon;
    } else if (query->fsExtent == CMA_TEXT) {
        box = boxes.text;
    }
    *rect = RelativeTo(layout.ToWindow(box), layout.Viewport());
    return MRFROMLONG(TRUE);
}

MRESULT ContainerControl::QueryRecordFromRect(PRECORDCORE after, const QUERYRECFROMRECT* query) {
    if (!query) {
        return reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(-1));
    }
    ViewLayout& layout = Layout();
    RecordNode* afterNode = nullptr;
    if (reinterpret_cast<std::uintptr_t>(after) != CMA_FIRST) {
        afterNode = store_.InsertedNode(after);
        if (!afterNode || !layout.Shows(afterNode)) {
            return reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(-1));
        }
    }
    const RECTL viewport = layout.Viewport();
    const RECTL wanted{query->rect.xLeft + viewport.xLeft, query->rect.yBottom + viewport.yBottom,
                       query->rect.xRight + viewport.xLeft, query->rect.yTop + viewport.yBottom};
    const POINTL topLeft = layout.ToWorkspace(wanted.xLeft, wanted.yTop - 1);
    const POINTL bottomRight = layout.ToWorkspace(wanted.xRight - 1, wanted.yBottom);
    const Box area{topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1};
    for (ULONG row : layout.RowsIn(area)) {
        RecordNode* node = layout.RowNode(row);
        if (afterNode && row <= afterNode->row) {
            continue;
        }
        const RECTL box = layout.ToWindow(layout.BoxesOf(node).whole);
        const bool hit = (query->fsSearch & CMA_COMPLETE) ? Holds(wanted, box) : Meets(wanted, box);
        if (hit) {
            return MRFROMP(node->Record());
        }
    }
    return MRFROMP(nullptr);
}

MRESULT ContainerControl::ScrollWindow(USHORT direction, LONG amount) {
    ViewLayout& layout = Layout();
    const LONG moved =
        direction == CMA_HORIZONTAL ? layout.ScrollBy(amount, 0) : layout.ScrollBy(0, amount);
    if (moved != 0) {
        InvalidateAll();
    }
    return MRFROMLONG(TRUE);
}

void ContainerControl::Resized() {
    layout_.MarkDirty();
    InvalidateAll();
}

}  // namespace container
