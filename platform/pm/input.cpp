// Turns host input into WM_MOUSEMOVE, WM_BUTTON*, WM_BEGINDRAG, WM_CONTEXTMENU
// and WM_CHAR, posted to the window that PM would give it to.
#include "pm/input.h"

#include <cstdlib>

#include "pm/focus_state.h"
#include "pm/message_queue.h"
#include "pm/thread_calls.h"
#include "pm/window_pos.h"

namespace pm {

namespace {

// Where button 2 went down, to tell a drag from a click. Guarded by Wm().lock.
struct DragTracking {
    bool button2Down = false;
    bool dragging = false;
    HWND window = NULLHANDLE;
    POINTL start{0, 0};
};
DragTracking dragTracking;

// A host geometry travels in mp1 as four 16-bit values: x, y, cx, cy.
MPARAM PackGeometry(const RECTL& r) {
    auto field = [](LONG v, int index) {
        return static_cast<std::uint64_t>(static_cast<USHORT>(v)) << (16 * index);
    };
    std::uint64_t packed = field(r.xLeft, 0) | field(r.yBottom, 1) | field(r.xRight - r.xLeft, 2) |
                           field(r.yTop - r.yBottom, 3);
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(packed));
}

// The show state and the request the report answers travel in mp2.
MPARAM PackReport(HostWindowShow show, ULONG request) {
    std::uint64_t packed = static_cast<std::uint64_t>(request) << 32 | static_cast<ULONG>(show);
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(packed));
}

HostWindowShow ShowOfReport(MPARAM mp) {
    auto packed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mp));
    return static_cast<HostWindowShow>(packed & 0xFFFFFFFFu);
}

bool ReportIsCurrent(HWND topLevel, MPARAM mp) {
    auto request = static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp) >> 32);
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(topLevel);
    return window != nullptr && window->hostRequests == request;
}

LONG UnpackField(MPARAM mp, int index) {
    auto packed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mp));
    return static_cast<SHORT>(static_cast<USHORT>(packed >> (16 * index)));
}

HWND MouseTargetLocked(const MouseInput& input) {
    if (Wm().capture != NULLHANDLE) {
        return Wm().capture;
    }
    HWND target = WindowFromPointLocked(input.topLevel, input.point, true);
    // A disabled window takes no mouse input.
    Window* window = FindWindowLocked(target);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? target : NULLHANDLE;
}

void PostLocked(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->queue == nullptr) {
        return;
    }
    QMSG qmsg{hwnd, msg, mp1, mp2, MessageTime(), Wm().pointerPos, 0};
    window->queue->posted.push_back(qmsg);
    WakeQueueLocked(*window->queue);
}

ULONG ButtonMessage(int button, MouseAction action) {
    ULONG base = button == 1 ? WM_BUTTON1DOWN : button == 2 ? WM_BUTTON2DOWN : WM_BUTTON3DOWN;
    switch (action) {
        case MouseAction::kButtonUp:
            return base + 1;
        case MouseAction::kDoubleClick:
            return base + 2;
        default:
            return base;
    }
}

MPARAM PointParam(POINTL point) {
    return MPFROM2SHORT(static_cast<USHORT>(point.x), static_cast<USHORT>(point.y));
}

// Button 2 drags start a direct-manipulation drag; a click asks for a context
// menu. A press counts whether or not it made a double click: a drag may begin
// soon after an earlier click.
void TrackButton2Locked(const MouseInput& input, POINTL screen, HWND target, POINTL local) {
    DragTracking& drag = dragTracking;
    const bool press =
        input.action == MouseAction::kButtonDown || input.action == MouseAction::kDoubleClick;
    if (press && input.button == 2) {
        drag = DragTracking{true, false, target, screen};
    } else if (input.action == MouseAction::kMove && drag.button2Down && !drag.dragging &&
               (std::abs(screen.x - drag.start.x) > kDragThreshold ||
                std::abs(screen.y - drag.start.y) > kDragThreshold)) {
        drag.dragging = true;
        Window* origin = FindWindowLocked(drag.window);
        if (origin != nullptr) {
            POINTL at = OriginOnScreenLocked(*origin);
            POINTL start{drag.start.x - at.x, drag.start.y - at.y};
            PostLocked(drag.window, WM_BEGINDRAG, PointParam(start), MPFROMLONG(TRUE));
        }
    } else if (input.action == MouseAction::kButtonUp && input.button == 2) {
        if (drag.button2Down && !drag.dragging && target == drag.window) {
            PostLocked(target, WM_CONTEXTMENU, PointParam(local), MPFROMLONG(FALSE));
        }
        drag = DragTracking{};
    }
}

}  // namespace

void DeliverMouseInput(const MouseInput& input) {
    WmLock lock(Wm().lock);
    Window* top = FindWindowLocked(input.topLevel);
    if (top == nullptr) {
        return;
    }
    POINTL screen{top->x + input.point.x, top->y + input.point.y};
    Wm().pointerPos = screen;
    HWND target = MouseTargetLocked(input);
    Window* window = FindWindowLocked(target);
    if (window == nullptr) {
        return;
    }
    POINTL origin = OriginOnScreenLocked(*window);
    POINTL local{screen.x - origin.x, screen.y - origin.y};
    ULONG msg = input.action == MouseAction::kMove ? WM_MOUSEMOVE
                                                   : ButtonMessage(input.button, input.action);
    PostLocked(target, msg, PointParam(local), MPFROM2SHORT(0, input.keyFlags));
    TrackButton2Locked(input, screen, target, local);
}

void DeliverKeyInput(const KeyInput& input) {
    WmLock lock(Wm().lock);
    HWND target = Wm().focus != NULLHANDLE ? Wm().focus : Wm().active;
    if (target == NULLHANDLE) {
        return;
    }
    MPARAM mp1 = MPFROMSH2CH(input.flags, input.repeat, input.scanCode);
    MPARAM mp2 = MPFROM2SHORT(input.character, input.virtualKey);
    PostLocked(target, WM_CHAR, mp1, mp2);
}

void HostGeometryChanged(HWND topLevel, const RECTL& screenRect, HostWindowShow show,
                         ULONG request) {
    WinPostMsg(topLevel, kWmHostGeometry, PackGeometry(screenRect), PackReport(show, request));
}

void HostCloseRequested(HWND topLevel) {
    WinPostMsg(topLevel, WM_CLOSE, nullptr, nullptr);
}

void HostActivated(HWND topLevel) {
    WinPostMsg(topLevel, kWmHostActivate, nullptr, nullptr);
}

void HostDeactivated(HWND topLevel) {
    WinPostMsg(topLevel, kWmHostDeactivate, nullptr, nullptr);
}

bool DispatchInternalMessage(const QMSG& qmsg) {
    if (qmsg.msg == kWmHostGeometry) {
        if (!ReportIsCurrent(qmsg.hwnd, qmsg.mp2)) {
            return true;
        }
        HostWindowShow show = ShowOfReport(qmsg.mp2);
        ULONG state = show == HostWindowShow::kMinimized   ? SWP_MINIMIZE
                      : show == HostWindowShow::kMaximized ? SWP_MAXIMIZE
                                                           : SWP_RESTORE;
        SetWindowPos(qmsg.hwnd, NULLHANDLE, UnpackField(qmsg.mp1, 0), UnpackField(qmsg.mp1, 1),
                     UnpackField(qmsg.mp1, 2), UnpackField(qmsg.mp1, 3),
                     SWP_MOVE | SWP_SIZE | state, HostSync::kFromHost);
        return true;
    }
    if (qmsg.msg == kWmHostActivate) {
        // A disabled window (the owner of a modal dialog) stays inactive.
        if (WinIsWindowEnabled(qmsg.hwnd)) {
            SetActiveWindow(qmsg.hwnd, HostActivation::kReported);
        }
        return true;
    }
    if (qmsg.msg == kWmHostDeactivate) {
        DeactivateForHost(qmsg.hwnd);
        return true;
    }
    if (qmsg.msg == kWmRunCall) {
        RunPostedCall(qmsg.mp1);
        return true;
    }
    return false;
}

}  // namespace pm
