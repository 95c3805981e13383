// Calls carried out on the thread that owns a window, in order with its
// messages, also inside a nested message loop (a modal dialog, a drag).
#pragma once

#include <functional>

#include <os2.h>

namespace pm {

// Queues the call for the window's thread; false when the window is gone. A
// call still queued when its window is destroyed is dropped, not run.
bool PostCallToWindowThread(HWND hwnd, std::function<void()> call);

// WinDispatchMsg runs the call a kWmRunCall message carries.
void RunPostedCall(MPARAM mp1);
// The window went away before the call ran. Needs no lock.
void DiscardPostedCall(MPARAM mp1);

}  // namespace pm
