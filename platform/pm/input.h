// Input from the host (or a test) turned into PM messages: the mouse goes to
// the window with the capture, else the window under the pointer; keys go to
// the focus window. Callable from any thread; everything is posted.
#pragma once

#include "pm/display_driver.h"
#include "pm/window_manager.h"

namespace pm {

enum class MouseAction { kMove, kButtonDown, kButtonUp, kDoubleClick };

struct MouseInput {
    HWND topLevel = NULLHANDLE;  // the top-level window the host saw the event in
    POINTL point{0, 0};          // in that window (PM orientation)
    MouseAction action = MouseAction::kMove;
    int button = 0;       // 1, 2 or 3 for button actions
    USHORT keyFlags = 0;  // KC_SHIFT, KC_CTRL, KC_ALT
};
void DeliverMouseInput(const MouseInput& input);

struct KeyInput {
    USHORT flags = 0;  // KC_* (KC_CHAR, KC_VIRTUALKEY, KC_KEYUP, modifiers ...)
    USHORT character = 0;
    USHORT virtualKey = 0;
    UCHAR scanCode = 0;
    UCHAR repeat = 1;
};
void DeliverKeyInput(const KeyInput& input);

// The host window of a top-level window was moved, sized or changed state by
// the user; the window's thread applies it (and tells its procedures) unless
// the program has changed the window itself since `request`, the count of the
// state the host last applied: such a report describes a replaced state.
void HostGeometryChanged(HWND topLevel, const RECTL& screenRect, HostWindowShow show,
                         ULONG request);
void HostCloseRequested(HWND topLevel);
void HostActivated(HWND topLevel);
// The host took the activation from this window and gave it to no window of
// the program (the user switched to another program).
void HostDeactivated(HWND topLevel);

// Carries out the internal messages above on the window's own thread.
bool DispatchInternalMessage(const QMSG& qmsg);

// How far the pointer moves with button 2 held before WM_BEGINDRAG.
inline constexpr LONG kDragThreshold = 4;

}  // namespace pm
