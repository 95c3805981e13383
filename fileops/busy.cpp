/*
 * Creates the two mutex semaphores and reads them without waiting. QueryBusy only counts
 * BusyLock's requests and never takes it. ScrollGate alternates: a movement that finds ScrollLock
 * held releases it, the next takes it at once, raises scrollActive and starts a scroll step, so
 * every second movement scrolls.
 */
#include "fileops/busy.h"

#include "fileops/workers.h"
#include "state/app_state.h"

void CreateBusyLocks(AppState& state) {
    DosCreateMutexSem(nullptr, &state.busyLock, 0, FALSE);
    DosCreateMutexSem(nullptr, &state.scrollLock, 0, FALSE);
}

bool QueryBusy(AppState& state) {
    PID pid = 0;
    TID tid = 0;
    ULONG count = 0;
    DosQueryMutexSem(state.busyLock, &pid, &tid, &count);
    state.busyCount = count;
    return count != 0;
}

void ShowBusy(const AppState& state) {
    WinMessageBox(HWND_DESKTOP, state.frame, "Copy/Move Operation currently in progress!\n",
                  "Please Wait!", 0, MB_OK | MB_ERROR);
}

void ScrollGate(AppState& state, ScrollDirection direction) {
    PID pid = 0;
    TID tid = 0;
    ULONG count = 0;
    DosQueryMutexSem(state.scrollLock, &pid, &tid, &count);
    if (count != 0) {
        DosReleaseMutexSem(state.scrollLock);
        return;
    }
    if (DosRequestMutexSem(state.scrollLock, SEM_IMMEDIATE_RETURN) != NO_ERROR)
        return;
    state.scrollActive.Store(1);
    StartScrollStep(
        state, direction == ScrollDirection::kDown ? WorkerOp::kScrollDown : WorkerOp::kScrollUp);
}
