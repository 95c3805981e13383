// Emphasis: the cursor, the selection, in-use and source emphasis, and the
// CN_EMPHASIS notifications that report them.
#include <algorithm>
#include <cstdint>

#include "container_control.h"

namespace container {
namespace {

constexpr ULONG kReportedEmphasis =
    CRA_SELECTED | CRA_CURSORED | CRA_INUSE | CRA_SOURCE | CRA_TARGET;

}  // namespace

MRESULT ContainerControl::QueryRecordEmphasis(PRECORDCORE from, ULONG emphasis) {
    RecordNode* start = nullptr;
    if (reinterpret_cast<std::uintptr_t>(from) != CMA_FIRST) {
        start = store_.InsertedNode(from);
        if (!start) {
            return reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(-1));
        }
    }
    // The cursor is asked for often (every scroll step); it is known.
    if (emphasis == CRA_CURSORED && !start && cursor_ &&
        (cursor_->Record()->flRecordAttr & CRA_CURSORED)) {
        return MRFROMP(cursor_->Record());
    }
    RecordNode* found = store_.NextWithEmphasis(start, emphasis);
    return MRFROMP(found ? found->Record() : nullptr);
}

MRESULT ContainerControl::SetRecordEmphasis(PRECORDCORE record, bool on, ULONG emphasis) {
    if (!record) {
        if (emphasis != CRA_SOURCE) {
            return MRFROMLONG(FALSE);
        }
        sourceEmphasis_ = on;
        InvalidateAll();
        return MRFROMLONG(TRUE);
    }
    RecordNode* node = store_.InsertedNode(record);
    if (!node) {
        return MRFROMLONG(FALSE);
    }
    std::vector<EmphasisChange> changes;
    ChangeEmphasis(node, emphasis, on, changes);
    if (on && (emphasis & CRA_CURSORED)) {
        KeepCursorVisible();
    }
    Report(changes);
    return MRFROMLONG(TRUE);
}

void ContainerControl::ChangeEmphasis(RecordNode* node, ULONG bits, bool on,
                                      std::vector<EmphasisChange>& changes) {
    if (on && (bits & CRA_CURSORED) && cursor_ && cursor_ != node) {
        ChangeEmphasis(cursor_, CRA_CURSORED, false, changes);
    }
    if (on && (bits & CRA_SELECTED) && selection_ == SelectionMode::kSingle) {
        for (RecordNode* other = store_.NextWithEmphasis(nullptr, CRA_SELECTED); other;
             other = store_.NextWithEmphasis(other, CRA_SELECTED)) {
            if (other != node) {
                ChangeEmphasis(other, CRA_SELECTED, false, changes);
            }
        }
    }
    ULONG& attr = node->Record()->flRecordAttr;
    const ULONG before = attr;
    attr = on ? (attr | bits) : (attr & ~bits);
    if (attr & CRA_CURSORED) {
        cursor_ = node;
    } else if (cursor_ == node) {
        cursor_ = nullptr;
    }
    if ((before ^ attr) != 0) {
        changes.push_back(EmphasisChange{node, before ^ attr});
    }
}

void ContainerControl::SelectOnly(RecordNode* node, std::vector<EmphasisChange>& changes) {
    for (RecordNode* other = store_.NextWithEmphasis(nullptr, CRA_SELECTED); other;
         other = store_.NextWithEmphasis(other, CRA_SELECTED)) {
        if (other != node) {
            ChangeEmphasis(other, CRA_SELECTED, false, changes);
        }
    }
    ChangeEmphasis(node, CRA_SELECTED, true, changes);
}

void ContainerControl::SelectRows(ULONG from, ULONG to, bool on,
                                  std::vector<EmphasisChange>& changes) {
    ViewLayout& layout = Layout();
    if (layout.RowCount() == 0) {
        return;
    }
    const ULONG last = layout.RowCount() - 1;
    for (ULONG row = std::min(from, to); row <= std::min(std::max(from, to), last); ++row) {
        ChangeEmphasis(layout.RowNode(row), CRA_SELECTED, on, changes);
    }
}

void ContainerControl::MoveCursorTo(RecordNode* node, std::vector<EmphasisChange>& changes) {
    ChangeEmphasis(node, CRA_CURSORED, true, changes);
}

bool ContainerControl::Report(const std::vector<EmphasisChange>& changes) {
    if (changes.empty()) {
        return true;
    }
    // The layout is asked once: a range selection changes every record.
    const ViewLayout& layout = Layout();
    for (const EmphasisChange& change : changes) {
        InvalidateNode(layout, change.node);
    }
    const HWND window = host_.Window();
    const ULONG removalsBefore = removals_;
    for (const EmphasisChange& change : changes) {
        if (!(change.changed & kReportedEmphasis)) {
            continue;
        }
        NOTIFYRECORDEMPHASIS notice{window, change.node->Record(),
                                    change.changed & kReportedEmphasis};
        MRESULT answer = nullptr;
        if (!host_.Notify(CN_EMPHASIS, &notice, answer)) {
            return false;
        }
        // The owner removed records in its handler: the rest may be gone.
        if (removals_ != removalsBefore) {
            return true;
        }
    }
    return true;
}

void ContainerControl::InvalidateNode(const RecordNode* node) {
    InvalidateNode(Layout(), node);
}

void ContainerControl::InvalidateNode(const ViewLayout& layout, const RecordNode* node) {
    if (!layout.Shows(node)) {
        return;
    }
    RecordBoxes boxes = layout.BoxesOf(node);
    Box area = boxes.whole;
    if (!boxes.button.Empty()) {
        area.left = std::min(area.left, boxes.button.left);
    }
    RECTL rect = layout.ToWindow(area);
    const RECTL viewport = layout.Viewport();
    rect.xLeft = std::max(rect.xLeft, viewport.xLeft);
    rect.yBottom = std::max(rect.yBottom, viewport.yBottom);
    rect.xRight = std::min(rect.xRight, viewport.xRight);
    rect.yTop = std::min(rect.yTop, viewport.yTop);
    if (rect.xLeft < rect.xRight && rect.yBottom < rect.yTop) {
        host_.Invalidate(&rect);
    }
}

// The view follows the cursor; returns whether it scrolled.
bool ContainerControl::KeepCursorVisible() {
    if (Layout().ScrollIntoView(cursor_)) {
        InvalidateAll();
        return true;
    }
    return false;
}

}  // namespace container
