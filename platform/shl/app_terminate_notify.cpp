#include "app_terminate_notify.h"

#include <os2.h>

#include <cstdint>

namespace shl {

void PostAppTerminateNotify(const AppTermination& termination) {
    if (termination.notifyWindow == NULLHANDLE) {
        return;
    }
    MPARAM happ = reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(termination.happ));
    WinPostMsg(termination.notifyWindow, WM_APPTERMINATENOTIFY, happ,
               MPFROMLONG(termination.exitCode));
}

}  // namespace shl
