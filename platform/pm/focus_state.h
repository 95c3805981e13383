// Focus, activation and capture bookkeeping shared with window destruction.
#pragma once

#include "pm/window_manager.h"

namespace pm {

enum class HostActivation {
    kRequest,   // PM activates: the host window is asked to follow
    kReported,  // the host activated it: nothing to ask
};
bool SetActiveWindow(HWND hwnd, HostActivation origin);
// The host activated a window of another program: if `topLevel` is still
// the active window, no window of ours is active or has the focus any more.
// Activating a window later gives it back the focus it had.
void DeactivateForHost(HWND topLevel);

// Drops every reference to a window that no longer exists.
void ForgetFocusLocked(HWND hwnd);
// Before a window goes away: gives the focus held inside it to its parent
// (or, for a top-level window, to its owner), with the usual messages.
void MoveFocusAwayFrom(HWND hwnd);

// When `from` has lost the focus for good (a menu whose menu mode ended while
// another window took the focus), its top-level window gives the focus to
// `to` instead the next time it is activated.
void ReplaceFocusOnActivation(HWND from, HWND to);

}  // namespace pm
