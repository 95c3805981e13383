// Nested message loops with the owner disabled.
#include "pm/modal_loop.h"

#include <algorithm>
#include <mutex>

namespace pm {

namespace {

// Guards the hook and the list of running modal windows.
std::mutex modalLock;
ModalIdleHook idleHook;
std::vector<HWND> runningModals;

void CallIdleHook(HWND modalWindow) {
    ModalIdleHook hook;
    {
        std::lock_guard guard(modalLock);
        hook = idleHook;
    }
    if (hook) {
        hook(modalWindow);
    }
}

}  // namespace

bool RunModalLoop(HAB hab, HWND modalWindow, HWND owner, const std::function<bool()>& done) {
    bool ownerWasEnabled = owner != NULLHANDLE && WinIsWindowEnabled(owner);
    if (ownerWasEnabled) {
        WinEnableWindow(owner, FALSE);
    }
    {
        std::lock_guard guard(modalLock);
        runningModals.push_back(modalWindow);
    }
    bool ended = true;
    QMSG qmsg;
    while (!done()) {
        if (!WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE)) {
            CallIdleHook(modalWindow);
            if (done()) {
                break;
            }
        }
        if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            ended = false;
            break;
        }
        WinDispatchMsg(hab, &qmsg);
    }
    {
        std::lock_guard guard(modalLock);
        runningModals.erase(std::find(runningModals.begin(), runningModals.end(), modalWindow));
    }
    if (ownerWasEnabled) {
        WinEnableWindow(owner, TRUE);
    }
    return ended;
}

void SetModalIdleHook(ModalIdleHook hook) {
    std::lock_guard guard(modalLock);
    idleHook = std::move(hook);
}

std::vector<HWND> RunningModalWindows() {
    std::lock_guard guard(modalLock);
    return runningModals;
}

}  // namespace pm
