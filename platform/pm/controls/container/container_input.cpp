// Mouse and keyboard: selection by click, sweep and keys, the tree's buttons
// and keys, entering records, context menu, drag start and drag targets.
#include <algorithm>

#include "container_control.h"
#include "scroll_bars.h"

namespace container {
namespace {

bool Inside(const RECTL& rect, POINTL at) {
    return at.x >= rect.xLeft && at.x < rect.xRight && at.y >= rect.yBottom && at.y < rect.yTop;
}

bool InBox(const Box& box, POINTL at) {
    return at.x >= box.left && at.x < box.right && at.y >= box.top && at.y < box.bottom;
}

MRESULT Handled() {
    return MRFROMLONG(TRUE);
}

}  // namespace

RecordNode* ContainerControl::RecordAtWindowPoint(POINTL at) {
    ViewLayout& layout = Layout();
    if (!Inside(layout.Viewport(), at)) {
        return nullptr;
    }
    const POINTL spot = layout.ToWorkspace(at.x, at.y);
    return layout.RecordAt(spot.x, spot.y);
}

MRESULT ContainerControl::Button1Down(POINTL at, USHORT keys) {
    if (ScrollBarClick(at)) {
        return Handled();
    }
    ViewLayout& layout = Layout();
    if (layout.Kind() == ViewKind::kTree && Inside(layout.Viewport(), at)) {
        const POINTL spot = layout.ToWorkspace(at.x, at.y);
        const LONG rowHeight = layout.RowHeight();
        const ULONG row = static_cast<ULONG>(std::max<LONG>(0, spot.y) / rowHeight);
        if (row < layout.RowCount()) {
            RecordNode* node = layout.RowNode(row);
            if (InBox(layout.BoxesOf(node).button, spot)) {
                ToggleTree(node);
                return Handled();
            }
        }
    }
    RecordNode* node = RecordAtWindowPoint(at);
    if (!node) {
        return Handled();
    }
    std::vector<EmphasisChange> changes;
    MoveCursorTo(node, changes);
    const bool shift = keys & KC_SHIFT;
    const bool ctrl = keys & KC_CTRL;
    const ULONG selected = node->Record()->flRecordAttr & CRA_SELECTED;
    if (selection_ == SelectionMode::kSingle) {
        SelectOnly(node, changes);
    } else if (shift && anchor_ && layout.Shows(anchor_)) {
        if (selection_ == SelectionMode::kExtended && !ctrl) {
            SelectOnly(anchor_, changes);
        }
        SelectRows(anchor_->row, node->row, true, changes);
    } else if (selection_ == SelectionMode::kMultiple || ctrl) {
        ChangeEmphasis(node, CRA_SELECTED, !selected, changes);
        anchor_ = node;
    } else {
        SelectOnly(node, changes);
        anchor_ = node;
    }
    if (selection_ != SelectionMode::kSingle && !shift) {
        sweep_ =
            Sweep{true, (node->Record()->flRecordAttr & CRA_SELECTED) != 0, node->row, node->row};
        host_.CaptureMouse(true);
    }
    KeepCursorVisible();
    Report(changes);
    return Handled();
}

MRESULT ContainerControl::MouseMove(POINTL at) {
    if (thumbDrag_.active) {
        DragThumb(at);
    } else if (sweep_.active) {
        SweepTo(at);
    }
    return MRFROMLONG(FALSE);
}

// Every row between the start of the sweep and the pointer takes the state
// that the first click gave the start row.
void ContainerControl::SweepTo(POINTL at) {
    ViewLayout& layout = Layout();
    if (layout.RowCount() == 0) {
        return;
    }
    RecordNode* node = RecordAtWindowPoint(at);
    if (!node && layout.Kind() != ViewKind::kFlow) {
        const POINTL spot = layout.ToWorkspace(at.x, at.y);
        const LONG row = std::clamp<LONG>(spot.y / layout.RowHeight(), 0,
                                          static_cast<LONG>(layout.RowCount()) - 1);
        node = layout.RowNode(static_cast<ULONG>(row));
    }
    if (!node || node->row == sweep_.lastRow) {
        return;
    }
    std::vector<EmphasisChange> changes;
    sweep_.lastRow = node->row;
    SelectRows(sweep_.startRow, node->row, sweep_.select, changes);
    MoveCursorTo(node, changes);
    Report(changes);
}

MRESULT ContainerControl::Button1Up(POINTL at) {
    (void)at;
    if (sweep_.active || thumbDrag_.active) {
        sweep_.active = false;
        thumbDrag_.active = false;
        host_.CaptureMouse(false);
    }
    return Handled();
}

MRESULT ContainerControl::Button1DblClk(POINTL at) {
    if (ScrollBarClick(at)) {
        return Handled();
    }
    RecordNode* node = RecordAtWindowPoint(at);
    NOTIFYRECORDENTER notice{host_.Window(), FALSE, node ? node->Record() : nullptr};
    MRESULT answer = nullptr;
    host_.Notify(CN_ENTER, &notice, answer);
    return Handled();
}

MRESULT ContainerControl::ContextMenu(POINTL at, bool fromPointer) {
    RecordNode* node = fromPointer ? RecordAtWindowPoint(at) : cursor_;
    MRESULT answer = nullptr;
    host_.Notify(CN_CONTEXTMENU, node ? node->Record() : nullptr, answer);
    return Handled();
}

MRESULT ContainerControl::BeginDrag(POINTL at) {
    RecordNode* node = RecordAtWindowPoint(at);
    CNRDRAGINIT init{host_.Window(), node ? node->Record() : nullptr, at.x, at.y, 0, 0};
    if (node) {
        ViewLayout& layout = Layout();
        const RECTL box = layout.ToWindow(layout.BoxesOf(node).whole);
        init.cx = at.x - box.xLeft;
        init.cy = at.y - box.yBottom;
    }
    MRESULT answer = nullptr;
    host_.Notify(CN_INITDRAG, &init, answer);
    return Handled();
}

MRESULT ContainerControl::DragNotify(USHORT code, DRAGINFO* dragInfo, POINTL at) {
    RecordNode* node = code == CN_DRAGLEAVE ? nullptr : RecordAtWindowPoint(at);
    CNRDRAGINFO info{dragInfo, node ? node->Record() : nullptr};
    MRESULT answer = nullptr;
    host_.Notify(code, &info, answer);
    return answer;
}

void ContainerControl::FocusChanged(bool gained) {
    hasFocus_ = gained;
    if (cursor_) {
        InvalidateNode(cursor_);
    }
    MRESULT answer = nullptr;
    host_.Notify(gained ? CN_SETFOCUS : CN_KILLFOCUS, MPFROMHWND(host_.Window()), answer);
}

void ContainerControl::FontChanged() {
    layout_.ForgetWidths();
    InvalidateAll();
}

bool ContainerControl::ToggleTree(RecordNode* node) {
    const bool expanded = node->Record()->flRecordAttr & CRA_EXPANDED;
    if (expanded) {
        CollapseTree(node->Record());
    } else {
        ExpandTree(node->Record());
    }
    return true;
}

MRESULT ContainerControl::Char(MPARAM mp1, MPARAM mp2) {
    const USHORT flags = SHORT1FROMMP(mp1);
    if (flags & KC_KEYUP) {
        return host_.PassKeyToOwner(mp1, mp2);
    }
    if (flags & KC_VIRTUALKEY) {
        const USHORT key = SHORT2FROMMP(mp2);
        switch (key) {
            case VK_UP:
            case VK_DOWN:
            case VK_HOME:
            case VK_END:
            case VK_PAGEUP:
            case VK_PAGEDOWN:
                return CursorKey(key, flags);
            case VK_LEFT:
            case VK_RIGHT:
                if (Layout().Kind() == ViewKind::kFlow) {
                    return CursorKey(key, flags);
                }
                break;
            case VK_SPACE:
                if (selection_ != SelectionMode::kSingle && cursor_) {
                    std::vector<EmphasisChange> changes;
                    const bool selected = cursor_->Record()->flRecordAttr & CRA_SELECTED;
                    ChangeEmphasis(cursor_, CRA_SELECTED, !selected, changes);
                    anchor_ = cursor_;
                    Report(changes);
                    return Handled();
                }
                break;
            case VK_ENTER:
            case VK_NEWLINE: {
                NOTIFYRECORDENTER notice{host_.Window(), TRUE,
                                         cursor_ ? cursor_->Record() : nullptr};
                MRESULT answer = nullptr;
                host_.Notify(CN_ENTER, &notice, answer);
                return Handled();
            }
            case VK_F1:
                return Help();
            default:
                break;
        }
    }
    if (flags & KC_CHAR) {
        return CharacterKey(SHORT1FROMMP(mp2), mp1, mp2);
    }
    return host_.PassKeyToOwner(mp1, mp2);
}

MRESULT ContainerControl::Help() {
    MRESULT answer = nullptr;
    host_.Notify(CN_HELP, cursor_ ? cursor_->Record() : nullptr, answer);
    return Handled();
}

MRESULT ContainerControl::CharacterKey(USHORT character, MPARAM mp1, MPARAM mp2) {
    if (Layout().Kind() == ViewKind::kTree && cursor_ && (character == '+' || character == '-')) {
        const bool expanded = cursor_->Record()->flRecordAttr & CRA_EXPANDED;
        if (character == '+' && !expanded) {
            ExpandTree(cursor_->Record());
        } else if (character == '-' && expanded) {
            CollapseTree(cursor_->Record());
        }
        return Handled();
    }
    return host_.PassKeyToOwner(mp1, mp2);
}

RecordNode* ContainerControl::KeyTarget(USHORT virtualKey) {
    ViewLayout& layout = Layout();
    const LONG count = static_cast<LONG>(layout.RowCount());
    if (count == 0) {
        return nullptr;
    }
    if (!layout.Shows(cursor_)) {
        return layout.RowNode(virtualKey == VK_END ? static_cast<ULONG>(count - 1) : 0);
    }
    const LONG row = static_cast<LONG>(cursor_->row);
    const LONG page = layout.Kind() == ViewKind::kFlow
                          ? layout.RowsPerColumn()
                          : std::max<LONG>(1, layout.ViewportHeight() / layout.RowHeight());
    LONG target = row;
    switch (virtualKey) {
        case VK_UP:
            target = row - 1;
            break;
        case VK_DOWN:
            target = row + 1;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = count - 1;
            break;
        case VK_PAGEUP:
            target = row - page;
            break;
        case VK_PAGEDOWN:
            target = row + page;
            break;
        case VK_LEFT:
            target = row - layout.RowsPerColumn();
            break;
        case VK_RIGHT:
            target = row + layout.RowsPerColumn();
            break;
        default:
            break;
    }
    return layout.RowNode(static_cast<ULONG>(std::clamp<LONG>(target, 0, count - 1)));
}

// A program's WM_CHAR moves the cursor exactly as a typed key does.
MRESULT ContainerControl::CursorKey(USHORT virtualKey, USHORT flags) {
    RecordNode* target = KeyTarget(virtualKey);
    if (!target) {
        return Handled();
    }
    std::vector<EmphasisChange> changes;
    MoveCursorTo(target, changes);
    const bool shift = flags & KC_SHIFT;
    if (selection_ == SelectionMode::kSingle) {
        SelectOnly(target, changes);
    } else if (shift && anchor_ && Layout().Shows(anchor_)) {
        SelectRows(anchor_->row, target->row, true, changes);
    } else if (selection_ == SelectionMode::kExtended && !(flags & KC_CTRL)) {
        SelectOnly(target, changes);
        anchor_ = target;
    } else if (!shift) {
        anchor_ = target;
    }
    KeepCursorVisible();
    Report(changes);
    return Handled();
}

// Arrows, track and thumb of the two bars; true when the point was on a bar.
bool ContainerControl::ScrollBarClick(POINTL at) {
    ViewLayout& layout = Layout();
    const LayoutInput input = host_.Geometry();
    for (const ScrollBarBoxes& bar : {VerticalBar(layout, input), HorizontalBar(layout, input)}) {
        if (!Inside(bar.bar, at)) {
            continue;
        }
        const LONG line = layout.RowHeight();
        const LONG page = bar.vertical ? layout.ViewportHeight() : layout.ViewportWidth();
        LONG amount = 0;
        switch (HitScrollBar(bar, at)) {
            case ScrollPart::kLineBack:
                amount = -line;
                break;
            case ScrollPart::kLineForward:
                amount = line;
                break;
            case ScrollPart::kPageBack:
                amount = -page;
                break;
            case ScrollPart::kPageForward:
                amount = page;
                break;
            case ScrollPart::kThumb:
                thumbDrag_ =
                    ThumbDrag{true, bar.vertical,
                              bar.vertical ? bar.thumb.yTop - at.y : at.x - bar.thumb.xLeft};
                host_.CaptureMouse(true);
                break;
            case ScrollPart::kNone:
                break;
        }
        if (amount != 0) {
            ScrollWindow(bar.vertical ? CMA_VERTICAL : CMA_HORIZONTAL, amount);
        }
        return true;
    }
    return Inside(ScrollCorner(input), at);
}

void ContainerControl::DragThumb(POINTL at) {
    ViewLayout& layout = Layout();
    const LayoutInput input = host_.Geometry();
    const ScrollBarBoxes bar =
        thumbDrag_.vertical ? VerticalBar(layout, input) : HorizontalBar(layout, input);
    const LONG pixel = thumbDrag_.vertical ? bar.back.yBottom - (at.y + thumbDrag_.grab)
                                           : at.x - thumbDrag_.grab - bar.back.xRight;
    const LONG wanted = ScrollForThumb(bar, layout, pixel);
    const LONG current = thumbDrag_.vertical ? layout.ScrollY() : layout.ScrollX();
    if (wanted != current) {
        ScrollWindow(thumbDrag_.vertical ? CMA_VERTICAL : CMA_HORIZONTAL, wanted - current);
    }
}

}  // namespace container
