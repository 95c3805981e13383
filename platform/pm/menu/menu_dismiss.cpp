// Menu mode ended from outside the menu: a press outside it, whose click (and
// the double click it may begin) reaches no window, and the focus taken by a
// window that is not part of the menu.
#include "menu_window.h"

#include "pm/input.h"

#include <algorithm>

namespace pm {
namespace {

enum class ButtonEvent { kOther, kPress, kDoubleClick, kRelease };

ButtonEvent ButtonEventOf(ULONG msg) {
    switch (msg) {
        case WM_BUTTON1DOWN:
        case WM_BUTTON2DOWN:
            return ButtonEvent::kPress;
        case WM_BUTTON1DBLCLK:
        case WM_BUTTON2DBLCLK:
            return ButtonEvent::kDoubleClick;
        case WM_BUTTON1UP:
        case WM_BUTTON2UP:
            return ButtonEvent::kRelease;
        default:
            return ButtonEvent::kOther;
    }
}

// A press that is not part of the swallowed click is the user's next click:
// it goes, as host input would, to the window under the pointer.
void PassOnPress(ULONG msg, POINTL pointOnScreen, MPARAM mp2) {
    POINTL inTop = pointOnScreen;
    HWND top = WinWindowFromPoint(HWND_DESKTOP, &inTop, FALSE);
    if (top == NULLHANDLE || top == HWND_DESKTOP) {
        return;
    }
    WinMapWindowPoints(HWND_DESKTOP, top, &inTop, 1);
    MouseInput input;
    input.topLevel = top;
    input.point = inTop;
    input.action = MouseAction::kButtonDown;
    input.button = msg == WM_BUTTON1DOWN ? 1 : 2;
    input.keyFlags = SHORT2FROMMP(mp2);
    DeliverMouseInput(input);
}

void StopSwallowTimer(const MenuWindowState& root) {
    WinStopTimer(WinQueryAnchorBlock(root.hwnd), root.hwnd, kSwallowTimerId);
}

void SwallowSecondClick(MenuWindowState& root) {
    StopSwallowTimer(root);
    root.swallow = ClickSwallow::kSecondClick;
}

}  // namespace

bool IsWindowOfMenu(const MenuWindowState& root, HWND hwnd) {
    return hwnd != NULLHANDLE &&
           (hwnd == root.hwnd ||
            std::find(root.panes.begin(), root.panes.end(), hwnd) != root.panes.end());
}

void EndByPressOutside(MenuWindowState& root) {
    EndMenuMode(root);
    root.swallow = ClickSwallow::kRestOfClick;
    WinSetCapture(HWND_DESKTOP, root.hwnd);
}

bool SwallowClickInput(MenuWindowState& root, ULONG msg, POINTL pointOnScreen, MPARAM mp2) {
    if (root.swallow == ClickSwallow::kNone || root.tracker) {
        return false;
    }
    switch (ButtonEventOf(msg)) {
        case ButtonEvent::kPress:
            // The host has judged it no double click: the user's next click.
            if (root.swallow == ClickSwallow::kDoubleClickTime) {
                StopSwallowingClick(root);
                PassOnPress(msg, pointOnScreen, mp2);
            }
            return true;
        case ButtonEvent::kDoubleClick:
            // The host has judged it a double click of the swallowed press.
            if (root.swallow == ClickSwallow::kDoubleClickTime) {
                SwallowSecondClick(root);
            }
            return true;
        case ButtonEvent::kRelease:
            if (root.swallow == ClickSwallow::kRestOfClick) {
                root.swallow = ClickSwallow::kDoubleClickTime;
                WinStartTimer(WinQueryAnchorBlock(root.hwnd), root.hwnd, kSwallowTimerId,
                              static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME)));
            } else if (root.swallow == ClickSwallow::kSecondClick) {
                StopSwallowingClick(root);
            }
            return true;
        case ButtonEvent::kOther:
            break;
    }
    return true;
}

void OnSwallowTimer(MenuWindowState& root) {
    if (root.swallow == ClickSwallow::kDoubleClickTime) {
        StopSwallowingClick(root);
    }
    StopSwallowTimer(root);
}

void StopSwallowingClick(MenuWindowState& root) {
    if (root.swallow == ClickSwallow::kNone) {
        return;
    }
    root.swallow = ClickSwallow::kNone;
    StopSwallowTimer(root);
    if (WinQueryCapture(HWND_DESKTOP) == root.hwnd) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
}

void MenuLostFocus(MenuWindowState& root) {
    // Focus moving between the bar and its drop-downs (a host may activate a
    // drop-down's own window) stays inside menu mode.
    if (root.tracker && !IsWindowOfMenu(root, WinQueryFocus(HWND_DESKTOP))) {
        EndMenuMode(root);
    }
}

}  // namespace pm
