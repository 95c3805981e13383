// Modal loops for message boxes and dialogs: a nested message loop on the
// calling thread with the owner disabled meanwhile. Any PM thread may run one
// while other threads keep dispatching.
#pragma once

#include <functional>
#include <vector>

#include <os2.h>

namespace pm {

// Runs WinGetMsg/WinDispatchMsg on this thread until done() is true (checked
// before each wait). The owner is disabled for the duration and enabled again
// afterwards if it was enabled before. A WM_QUIT ends the loop early and is
// posted again for the outer loop; the result is then false.
bool RunModalLoop(HAB hab, HWND modalWindow, HWND owner, const std::function<bool()>& done);

// Called on the modal loop's thread whenever its queue runs empty, with the
// modal window; tests answer message boxes and dialogs from here. Pass an
// empty function to remove it.
using ModalIdleHook = std::function<void(HWND modalWindow)>;
void SetModalIdleHook(ModalIdleHook hook);

// The modal windows now running, innermost last (any thread may ask).
std::vector<HWND> RunningModalWindows();

}  // namespace pm
