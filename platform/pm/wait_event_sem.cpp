// WinWaitEventSem: a window thread waits for an event semaphore and meanwhile
// serves the messages other threads send to it, so a thread that sends to
// this one while it waits (to a window whose work it is waiting for) gets its
// answer. Posted messages stay queued for WinGetMsg.
#include "dos/event_sem_watch.h"
#include "pm/message_queue.h"

#include <chrono>
#include <memory>

namespace pm {
namespace {

// Shared by the waiting thread and the post callback, which may run once
// more after the wait is over; guarded by Wm().lock.
struct PostSignal {
    bool posted = false;
    MessageQueue* queue = nullptr;  // the waiting thread's, while it waits
};

MessageQueue* CurrentQueue() {
    WmLock lock(Wm().lock);
    return CurrentQueueLocked();
}

APIRET ServeSentUntilPosted(WmLock& lock, MessageQueue& queue, const PostSignal& signal,
                            ULONG timeout) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (!signal.posted) {
        if (ProcessOneSentLocked(lock, queue))
            continue;
        if (timeout == SEM_INDEFINITE_WAIT)
            queue.wake.wait(lock);
        else if (queue.wake.wait_until(lock, deadline) == std::cv_status::timeout &&
                 !signal.posted && queue.sent.empty())
            return ERROR_TIMEOUT;
    }
    return NO_ERROR;
}

}  // namespace
}  // namespace pm

using namespace pm;

APIRET WinWaitEventSem(HEV hev, ULONG ulTimeout) {
    MessageQueue* queue = CurrentQueue();
    if (queue == nullptr)
        return DosWaitEventSem(hev, ulTimeout);
    auto signal = std::make_shared<PostSignal>();
    // The watch is taken without the window manager's lock, which the
    // callback takes: a post before this thread waits leaves `posted` set.
    dos::EventSemWatch watch;
    APIRET rc = dos::WatchEventSem(
        hev,
        [signal] {
            WmLock lock(Wm().lock);
            signal->posted = true;
            if (signal->queue != nullptr)
                WakeQueueLocked(*signal->queue);
        },
        watch);
    if (rc != NO_ERROR || watch.postedAlready)
        return rc;
    {
        WmLock lock(Wm().lock);
        signal->queue = queue;
        rc = ServeSentUntilPosted(lock, *queue, *signal, ulTimeout);
        signal->queue = nullptr;
    }
    dos::UnwatchEventSem(hev, watch.id);
    return rc;
}
