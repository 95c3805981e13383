// Position, size, z-order, visibility and enabling of windows.
#include <algorithm>

#include "pm/display_driver.h"
#include "pm/focus_state.h"
#include "pm/update_region.h"
#include "pm/window_pos.h"

namespace pm {

namespace {

// The changes a host window shows and reports back.
constexpr ULONG kHostShownFlags = SWP_MOVE | SWP_SIZE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE;

struct PosChange {
    bool moved = false;
    bool sized = false;
    bool topLevel = false;
    LONG oldCx = 0;
    LONG oldCy = 0;
};

void RestackLocked(Window& window, HWND insertBehind) {
    Window* parent = FindWindowLocked(window.parent);
    if (parent == nullptr || insertBehind == window.hwnd) {
        return;
    }
    auto& siblings = parent->children;
    std::erase(siblings, window.hwnd);
    auto behind = std::find(siblings.begin(), siblings.end(), insertBehind);
    if (insertBehind == HWND_BOTTOM) {
        siblings.push_back(window.hwnd);
    } else if (insertBehind == HWND_TOP || behind == siblings.end()) {
        siblings.insert(siblings.begin(), window.hwnd);
    } else {
        siblings.insert(behind + 1, window.hwnd);
    }
    CheckLinksLocked(window.parent);
    InvalidateWindowLocked(window, nullptr, true);
}

void ApplyStateFlagsLocked(Window& window, ULONG fl) {
    if ((fl & SWP_MINIMIZE) != 0) {
        window.style = (window.style | WS_MINIMIZED) & ~WS_MAXIMIZED;
    } else if ((fl & SWP_MAXIMIZE) != 0) {
        window.style = (window.style | WS_MAXIMIZED) & ~WS_MINIMIZED;
    } else if ((fl & SWP_RESTORE) != 0) {
        window.style &= ~(WS_MINIMIZED | WS_MAXIMIZED);
    }
}

PosChange ApplyGeometryLocked(Window& window, HWND insertBehind, const SWP& target, ULONG fl) {
    PosChange change;
    change.topLevel = window.parent == HWND_DESKTOP;
    change.oldCx = window.cx;
    change.oldCy = window.cy;
    bool move = (fl & SWP_MOVE) != 0 && (target.x != window.x || target.y != window.y);
    bool size = (fl & SWP_SIZE) != 0 && (target.cx != window.cx || target.cy != window.cy);
    if (move || size) {
        InvalidateUncoveredLocked(window);
        if (move) {
            window.x = target.x;
            window.y = target.y;
        }
        if (size) {
            window.cx = std::max<LONG>(0, target.cx);
            window.cy = std::max<LONG>(0, target.cy);
        }
        InvalidateWindowLocked(window, nullptr, true);
    }
    if ((fl & SWP_ZORDER) != 0) {
        RestackLocked(window, insertBehind);
    }
    ApplyStateFlagsLocked(window, fl);
    change.moved = move;
    change.sized = size;
    return change;
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl,
                  HostSync sync) {
    SWP target{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
    if ((fl & (SWP_MOVE | SWP_SIZE)) != 0 && (fl & SWP_NOADJUST) == 0) {
        WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, &target, nullptr);
    }
    PosChange change;
    ULONG moveNotify = 0;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return FALSE;
        }
        change = ApplyGeometryLocked(*window, hwndInsertBehind, target, fl);
        // From here on, what the host reports of its earlier state is stale.
        if (change.topLevel && sync == HostSync::kToHost && (fl & kHostShownFlags) != 0) {
            ++window->hostRequests;
        }
        moveNotify = window->windowClass ? window->windowClass->style & CS_MOVENOTIFY : 0;
    }
    if (change.sized) {
        WinSendMsg(
            hwnd, WM_SIZE,
            MPFROM2SHORT(static_cast<USHORT>(change.oldCx), static_cast<USHORT>(change.oldCy)),
            MPFROM2SHORT(static_cast<USHORT>(target.cx), static_cast<USHORT>(target.cy)));
    }
    if (change.moved && moveNotify != 0) {
        WinSendMsg(hwnd, WM_MOVE, nullptr, nullptr);
    }
    if ((fl & SWP_SHOW) != 0 || (fl & SWP_HIDE) != 0) {
        ShowWindow(hwnd, (fl & SWP_SHOW) != 0, sync);
    } else if (change.topLevel && sync == HostSync::kToHost) {
        SyncHostWindow(hwnd);
    }
    if ((fl & SWP_ACTIVATE) != 0) {
        WinSetActiveWindow(HWND_DESKTOP, hwnd);
    }
    return TRUE;
}

BOOL ShowWindow(HWND hwnd, bool show, HostSync sync) {
    bool topLevel = false;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return FALSE;
        }
        topLevel = window->parent == HWND_DESKTOP;
        bool shown = (window->style & WS_VISIBLE) != 0;
        if (shown == show) {
            return TRUE;
        }
        if (show) {
            window->style |= WS_VISIBLE;
            InvalidateWindowLocked(*window, nullptr, true);
        } else {
            InvalidateUncoveredLocked(*window);
            window->style &= ~WS_VISIBLE;
        }
    }
    WinSendMsg(hwnd, WM_SHOW, MPFROMLONG(show ? TRUE : FALSE), nullptr);
    if (topLevel && sync == HostSync::kToHost) {
        SyncHostWindow(hwnd);
    }
    return TRUE;
}

HWND WindowFromPointLocked(HWND hwnd, POINTL point, bool children) {
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return NULLHANDLE;
    }
    bool root = hwnd == HWND_DESKTOP;
    if (!root && (point.x < 0 || point.y < 0 || point.x >= window->cx || point.y >= window->cy)) {
        return NULLHANDLE;
    }
    for (HWND childHandle : window->children) {
        Window* child = FindWindowLocked(childHandle);
        if (child == nullptr || (child->style & WS_VISIBLE) == 0) {
            continue;
        }
        POINTL inChild{point.x - child->x, point.y - child->y};
        if (inChild.x < 0 || inChild.y < 0 || inChild.x >= child->cx || inChild.y >= child->cy) {
            continue;
        }
        return children ? WindowFromPointLocked(childHandle, inChild, true) : childHandle;
    }
    return root ? HWND_DESKTOP : hwnd;
}

}  // namespace pm

using namespace pm;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    return SetWindowPos(hwnd, hwndInsertBehind, x, y, cx, cy, fl, HostSync::kToHost);
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || pswp == nullptr) {
        return FALSE;
    }
    *pswp = SWP{};
    pswp->cx = window->cx;
    pswp->cy = window->cy;
    pswp->x = window->x;
    pswp->y = window->y;
    pswp->hwnd = hwnd;
    if ((window->style & WS_MINIMIZED) != 0) {
        pswp->fl |= SWP_MINIMIZE;
    }
    if ((window->style & WS_MAXIMIZED) != 0) {
        pswp->fl |= SWP_MAXIMIZE;
    }
    pswp->fl |= (window->style & WS_VISIBLE) != 0 ? SWP_SHOW : SWP_HIDE;
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || prclDest == nullptr) {
        return FALSE;
    }
    *prclDest = WindowRectLocked(*window);
    return TRUE;
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
    WmLock lock(Wm().lock);
    Window* from = FindWindowLocked(hwndFrom == NULLHANDLE ? HWND_DESKTOP : hwndFrom);
    Window* to = FindWindowLocked(hwndTo == NULLHANDLE ? HWND_DESKTOP : hwndTo);
    if (from == nullptr || to == nullptr || prgptl == nullptr) {
        return FALSE;
    }
    POINTL a = OriginOnScreenLocked(*from);
    POINTL b = OriginOnScreenLocked(*to);
    for (LONG i = 0; i < cwpt; ++i) {
        prgptl[i].x += a.x - b.x;
        prgptl[i].y += a.y - b.y;
    }
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
    return ShowWindow(hwnd, fShow != FALSE, HostSync::kToHost);
}

BOOL WinIsWindowVisible(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr && IsVisibleLocked(*window) ? TRUE : FALSE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return FALSE;
        }
        bool enabled = (window->style & WS_DISABLED) == 0;
        if (enabled == (fEnable != FALSE)) {
            return TRUE;
        }
        window->style ^= WS_DISABLED;
        InvalidateWindowLocked(*window, nullptr, true);
    }
    WinSendMsg(hwnd, WM_ENABLE, MPFROMLONG(fEnable != FALSE ? TRUE : FALSE), nullptr);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren) {
    if (pptl == nullptr) {
        return NULLHANDLE;
    }
    WmLock lock(Wm().lock);
    return WindowFromPointLocked(hwnd == NULLHANDLE ? HWND_DESKTOP : hwnd, *pptl,
                                 fChildren != FALSE);
}
