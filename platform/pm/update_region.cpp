// Invalidation and validation of window areas; WM_PAINT is synthesized from
// them when a queue has nothing else to do.
#include "pm/update_region.h"

#include <algorithm>

#include "pm/message_queue.h"

namespace pm {

bool IsRectEmpty(const RECTL& rect) {
    return rect.xRight <= rect.xLeft || rect.yTop <= rect.yBottom;
}

RECTL IntersectRects(const RECTL& a, const RECTL& b) {
    return RECTL{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
                 std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}

RECTL UnionRects(const RECTL& a, const RECTL& b) {
    if (IsRectEmpty(a)) {
        return b;
    }
    if (IsRectEmpty(b)) {
        return a;
    }
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom),
                 std::max(a.xRight, b.xRight), std::max(a.yTop, b.yTop)};
}

RECTL WindowRectLocked(const Window& window) {
    return RECTL{0, 0, window.cx, window.cy};
}

void InvalidateWindowLocked(Window& window, const RECTL* rect, bool includeChildren) {
    if (!IsVisibleLocked(window) || window.queue == nullptr) {
        return;
    }
    RECTL area = rect != nullptr ? IntersectRects(*rect, WindowRectLocked(window))
                                 : WindowRectLocked(window);
    if (IsRectEmpty(area)) {
        return;
    }
    window.update = UnionRects(window.update, area);
    window.queue->needsPaint.insert(window.hwnd);
    WakeQueueLocked(*window.queue);
    if (!includeChildren) {
        return;
    }
    for (HWND hwnd : window.children) {
        Window* child = FindWindowLocked(hwnd);
        if (child == nullptr) {
            continue;
        }
        RECTL inChild{area.xLeft - child->x, area.yBottom - child->y, area.xRight - child->x,
                      area.yTop - child->y};
        InvalidateWindowLocked(*child, &inChild, true);
    }
}

void InvalidateUncoveredLocked(Window& window) {
    Window* parent = FindWindowLocked(window.parent);
    if (parent == nullptr || parent->hwnd == HWND_DESKTOP || parent->hwnd == HWND_OBJECT ||
        !IsVisibleLocked(window)) {
        return;
    }
    RECTL covered{window.x, window.y, window.x + window.cx, window.y + window.cy};
    InvalidateWindowLocked(*parent, &covered, true);
}

bool TakePaintLocked(MessageQueue& queue, const MessageFilter& filter, QMSG& out) {
    for (auto it = queue.needsPaint.begin(); it != queue.needsPaint.end();) {
        Window* window = FindWindowLocked(*it);
        if (window == nullptr || IsRectEmpty(window->update) || !IsVisibleLocked(*window)) {
            if (window != nullptr) {
                window->update = RECTL{0, 0, 0, 0};
            }
            it = queue.needsPaint.erase(it);
            continue;
        }
        if (filter.Matches(window->hwnd, WM_PAINT)) {
            out = QMSG{};
            out.hwnd = window->hwnd;
            out.msg = WM_PAINT;
            out.time = MessageTime();
            out.ptl = Wm().pointerPos;
            return true;
        }
        ++it;
    }
    return false;
}

}  // namespace pm

using namespace pm;

BOOL WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    InvalidateWindowLocked(*window, prcl, fIncludeChildren != FALSE);
    return TRUE;
}

BOOL WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    ++window->validations;
    RECTL& update = window->update;
    bool coversAll =
        prcl == nullptr || (prcl->xLeft <= update.xLeft && prcl->yBottom <= update.yBottom &&
                            prcl->xRight >= update.xRight && prcl->yTop >= update.yTop);
    if (coversAll) {
        update = RECTL{0, 0, 0, 0};
    }
    if (fIncludeChildren) {
        for (HWND child : window->children) {
            if (Window* c = FindWindowLocked(child)) {
                c->update = RECTL{0, 0, 0, 0};
            }
        }
    }
    return TRUE;
}
