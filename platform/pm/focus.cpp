// The focus window, the active top-level window and the mouse capture.
// WinSetFocus sends WM_FOCUSCHANGE and WM_SETFOCUS to the window losing and the
// window gaining the focus, and activates the new focus's top-level window.
#include "pm/display_driver.h"
#include "pm/focus_state.h"

namespace pm {

namespace {

bool IsFrameLocked(const Window& window) {
    return window.windowClass && (window.windowClass->style & CS_FRAME) != 0;
}

// Where the focus goes when a top-level window is activated.
HWND FocusTargetOnActivationLocked(const Window& top) {
    if (top.lastFocus != NULLHANDLE && IsDescendantLocked(top.lastFocus, top.hwnd)) {
        return top.lastFocus;
    }
    if (IsFrameLocked(top)) {
        for (HWND child : top.children) {
            Window* w = FindWindowLocked(child);
            if (w != nullptr && w->id == FID_CLIENT) {
                return child;
            }
        }
    }
    return top.hwnd;
}

void SendActivate(HWND hwnd, bool active, HWND other) {
    if (hwnd != NULLHANDLE) {
        WinSendMsg(hwnd, WM_ACTIVATE, MPFROMSHORT(active ? TRUE : FALSE), MPFROMHWND(other));
    }
}

// Activates without moving the focus; returns the window to focus, if any.
// An activation the host reported is not requested from the host again.
HWND Activate(HWND hwnd, HostActivation origin) {
    HWND oldActive = NULLHANDLE;
    HWND top = NULLHANDLE;
    HWND focusTarget = NULLHANDLE;
    {
        WmLock lock(Wm().lock);
        top = TopLevelOfLocked(hwnd);
        Window* topWindow = FindWindowLocked(top);
        if (topWindow == nullptr || topWindow->parent != HWND_DESKTOP || Wm().active == top) {
            return NULLHANDLE;
        }
        oldActive = Wm().active;
        Wm().active = top;
        if (!IsDescendantLocked(Wm().focus, top) && Wm().focus != top) {
            focusTarget = FocusTargetOnActivationLocked(*topWindow);
        }
    }
    SendActivate(oldActive, false, top);
    SendActivate(top, true, oldActive);
    DisplayDriver* driver = CurrentDisplayDriver();
    if (driver != nullptr && origin == HostActivation::kRequest) {
        driver->ActivateHostWindow(top);
    }
    return focusTarget;
}

}  // namespace

bool SetActiveWindow(HWND hwnd, HostActivation origin) {
    {
        WmLock lock(Wm().lock);
        if (FindWindowLocked(hwnd) == nullptr) {
            return false;
        }
    }
    HWND focusTarget = Activate(hwnd, origin);
    if (focusTarget != NULLHANDLE) {
        WinSetFocus(HWND_DESKTOP, focusTarget);
    }
    return true;
}

void DeactivateForHost(HWND topLevel) {
    {
        WmLock lock(Wm().lock);
        if (Wm().active != topLevel || topLevel == NULLHANDLE) {
            return;
        }
        Wm().active = NULLHANDLE;
    }
    SendActivate(topLevel, false, NULLHANDLE);
    WinSetFocus(HWND_DESKTOP, NULLHANDLE);
}

void ForgetFocusLocked(HWND hwnd) {
    WindowManagerState& wm = Wm();
    if (wm.focus == hwnd) {
        wm.focus = NULLHANDLE;
    }
    if (wm.active == hwnd) {
        wm.active = NULLHANDLE;
    }
    if (wm.capture == hwnd) {
        wm.capture = NULLHANDLE;
    }
}

void MoveFocusAwayFrom(HWND hwnd) {
    HWND target = NULLHANDLE;
    {
        WmLock lock(Wm().lock);
        HWND focus = Wm().focus;
        if (focus != hwnd && !IsDescendantLocked(focus, hwnd)) {
            return;
        }
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return;
        }
        bool topLevel = window->parent == HWND_DESKTOP || window->parent == HWND_OBJECT;
        target = topLevel ? window->owner : window->parent;
    }
    WinSetFocus(HWND_DESKTOP, target);
}

void ReplaceFocusOnActivation(HWND from, HWND to) {
    WmLock lock(Wm().lock);
    Window* top = FindWindowLocked(TopLevelOfLocked(from));
    if (top != nullptr && top->lastFocus == from && FindWindowLocked(to) != nullptr &&
        (to == top->hwnd || IsDescendantLocked(to, top->hwnd))) {
        top->lastFocus = to;
    }
}

}  // namespace pm

using namespace pm;

BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
    HWND oldFocus = NULLHANDLE;
    {
        WmLock lock(Wm().lock);
        if (hwndNewFocus != NULLHANDLE && FindWindowLocked(hwndNewFocus) == nullptr) {
            return FALSE;
        }
        oldFocus = Wm().focus;
        if (oldFocus == hwndNewFocus) {
            return TRUE;
        }
        Wm().focus = hwndNewFocus;
        if (Window* top = FindWindowLocked(TopLevelOfLocked(hwndNewFocus))) {
            top->lastFocus = hwndNewFocus;
        }
    }
    if (oldFocus != NULLHANDLE) {
        WinSendMsg(oldFocus, WM_FOCUSCHANGE, MPFROMHWND(hwndNewFocus), MPFROM2SHORT(FALSE, 0));
        WinSendMsg(oldFocus, WM_SETFOCUS, MPFROMHWND(hwndNewFocus), MPFROMSHORT(FALSE));
    }
    if (hwndNewFocus != NULLHANDLE) {
        Activate(hwndNewFocus, HostActivation::kRequest);
        WinSendMsg(hwndNewFocus, WM_FOCUSCHANGE, MPFROMHWND(oldFocus), MPFROM2SHORT(TRUE, 0));
        WinSendMsg(hwndNewFocus, WM_SETFOCUS, MPFROMHWND(oldFocus), MPFROMSHORT(TRUE));
    }
    return TRUE;
}

HWND WinQueryFocus(HWND) {
    WmLock lock(Wm().lock);
    return Wm().focus;
}

HWND WinQueryActiveWindow(HWND) {
    WmLock lock(Wm().lock);
    return Wm().active;
}

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
    return SetActiveWindow(hwnd, HostActivation::kRequest) ? TRUE : FALSE;
}

BOOL WinSetCapture(HWND, HWND hwnd) {
    WmLock lock(Wm().lock);
    if (hwnd != NULLHANDLE && FindWindowLocked(hwnd) == nullptr) {
        return FALSE;
    }
    Wm().capture = hwnd;
    return TRUE;
}

HWND WinQueryCapture(HWND) {
    WmLock lock(Wm().lock);
    return Wm().capture;
}
