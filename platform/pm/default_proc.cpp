// WinDefWindowProc: what a window does with a message its procedure leaves alone.
#include "pm/window_manager.h"
#include "pm/window_text.h"

namespace pm {

namespace {

bool IsFrame(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr && window->windowClass && (window->windowClass->style & CS_FRAME) != 0;
}

bool IsFrameClient(HWND hwnd) {
    HWND parent = NULLHANDLE;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr || window->id != FID_CLIENT) {
            return false;
        }
        parent = window->parent;
    }
    return IsFrame(parent);
}

// Owner if there is one, else the parent unless it is a root window.
HWND PassUpTarget(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return NULLHANDLE;
    }
    if (window->owner != NULLHANDLE) {
        return window->owner;
    }
    bool rootParent = window->parent == HWND_DESKTOP || window->parent == HWND_OBJECT;
    return rootParent ? NULLHANDLE : window->parent;
}

MRESULT PassUp(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND target = PassUpTarget(hwnd);
    return target != NULLHANDLE ? WinSendMsg(target, msg, mp1, mp2) : MRFROMLONG(FALSE);
}

MRESULT OnSysCommand(HWND hwnd, USHORT command, MPARAM mp1, MPARAM mp2) {
    if (!IsFrame(hwnd)) {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        HWND parent = window != nullptr ? window->parent : NULLHANDLE;
        lock.unlock();
        if (parent != NULLHANDLE && parent != HWND_DESKTOP && parent != HWND_OBJECT) {
            return WinSendMsg(parent, WM_SYSCOMMAND, mp1, mp2);
        }
        return nullptr;
    }
    switch (command) {
        case SC_CLOSE:
            WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
            break;
        case SC_MINIMIZE:
            WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
            break;
        case SC_RESTORE:
            WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
            break;
        default:
            break;
    }
    return nullptr;
}

MRESULT OnButtonDown(HWND hwnd) {
    WmLock lock(Wm().lock);
    HWND top = TopLevelOfLocked(hwnd);
    Window* topWindow = FindWindowLocked(top);
    bool activate = topWindow != nullptr && topWindow->parent == HWND_DESKTOP && Wm().active != top;
    lock.unlock();
    if (activate) {
        WinSetActiveWindow(HWND_DESKTOP, top);
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

}  // namespace pm

using namespace pm;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CLOSE:
            WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
            return nullptr;
        case WM_PAINT:
            WinValidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_CHAR:
            return PassUp(hwnd, msg, mp1, mp2);
        case WM_HELP:
            // The frame hands WM_HELP to its client; passed back up from there
            // it would go round between the two for ever.
            return IsFrameClient(hwnd) ? MRFROMLONG(FALSE) : PassUp(hwnd, msg, mp1, mp2);
        case WM_FOCUSCHANGE:
            // Owners and parents up to the frame hear of focus changes below
            // them; WinSetFocus itself sends WM_SETFOCUS and WM_ACTIVATE.
            return IsFrame(hwnd) ? nullptr : PassUp(hwnd, msg, mp1, mp2);
        case WM_SYSCOMMAND:
            return OnSysCommand(hwnd, SHORT1FROMMP(mp1), mp1, mp2);
        case WM_CONTROLPOINTER:
            return mp2;
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            return MRFROMLONG(TRUE);
        case WM_BUTTON1DOWN:
        case WM_BUTTON2DOWN:
        case WM_BUTTON3DOWN:
            return OnButtonDown(hwnd);
        case WM_SETWINDOWPARAMS:
            return DefaultSetWindowParams(hwnd, static_cast<const WNDPARAMS*>(mp1));
        case WM_QUERYWINDOWPARAMS:
            return DefaultQueryWindowParams(hwnd, static_cast<WNDPARAMS*>(mp1));
        default:
            return nullptr;
    }
}
