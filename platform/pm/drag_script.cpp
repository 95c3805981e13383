// Scripted drags: the script a test arms and the outcome the drag reports.
#include "pm/drag_script.h"

#include <condition_variable>
#include <mutex>

namespace pm::testhooks {

namespace {

// Guards the script and the outcome.
std::mutex scriptLock;
std::condition_variable outcomeReady;
std::optional<DragScript> armedScript;
std::optional<DragOutcome> lastOutcome;

void DispatchOwnQueue() {
    HAB hab = WinInitialize(0);
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        WinDispatchMsg(hab, &qmsg);
    }
}

bool OnPmThread() {
    WmLock lock(Wm().lock);
    return CurrentQueueLocked() != nullptr;
}

}  // namespace

void ScriptNextDrag(DragScript script) {
    std::lock_guard guard(scriptLock);
    armedScript = std::move(script);
    lastOutcome.reset();
}

std::optional<DragScript> TakeDragScript() {
    std::lock_guard guard(scriptLock);
    std::optional<DragScript> script = std::move(armedScript);
    armedScript.reset();
    return script;
}

void ReportDragOutcome(DragOutcome outcome) {
    std::lock_guard guard(scriptLock);
    lastOutcome = std::move(outcome);
    outcomeReady.notify_all();
}

std::optional<DragOutcome> TakeDragOutcome(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A drag started by a message to this thread's own windows runs only when
    // this thread dispatches; others run on their own.
    const bool pmThread = OnPmThread();
    std::unique_lock lock(scriptLock);
    while (!lastOutcome && std::chrono::steady_clock::now() < deadline) {
        if (pmThread) {
            lock.unlock();
            DispatchOwnQueue();
            lock.lock();
            if (lastOutcome) {
                break;
            }
        }
        outcomeReady.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                             std::chrono::milliseconds(5)));
    }
    std::optional<DragOutcome> outcome = std::move(lastOutcome);
    lastOutcome.reset();
    return outcome;
}

}  // namespace pm::testhooks
