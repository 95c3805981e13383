#include "support/running_program.h"

#include <os2.h>

#include "pm/test_hooks.h"
#include "state/app_state.h"

namespace bench {

void CloseProgram(AppState& state, std::thread& program) {
    WinPostMsg(state.frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    program.join();
    WinPostMsg(state.objectWindow.Load(), WM_QUIT, nullptr, nullptr);
    pm::testhooks::WaitForIdle();
    DosCloseMutexSem(state.instanceSemaphore);
    DosCloseMutexSem(state.busyLock);
    DosCloseMutexSem(state.scrollLock);
    DosCloseEventSem(state.settingsLoaded);
}

}  // namespace bench
