// Calls posted to a window's thread as internal messages.
#include "pm/thread_calls.h"

#include <memory>

#include "pm/window_manager.h"

namespace pm {

bool PostCallToWindowThread(HWND hwnd, std::function<void()> call) {
    auto owned = std::make_unique<std::function<void()>>(std::move(call));
    if (!WinPostMsg(hwnd, kWmRunCall, MPFROMP(owned.get()), nullptr)) {
        return false;
    }
    owned.release();  // the message owns it now
    return true;
}

void RunPostedCall(MPARAM mp1) {
    std::unique_ptr<std::function<void()>> call(static_cast<std::function<void()>*>(mp1));
    (*call)();
}

void DiscardPostedCall(MPARAM mp1) {
    delete static_cast<std::function<void()>*>(mp1);
}

}  // namespace pm
