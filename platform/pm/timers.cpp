// Timers: WM_TIMER is made when a timer is due and nothing else is queued; a
// late timer fires once, not once per missed period.
#include "pm/message_queue.h"
#include "pm/test_hooks.h"

#include <algorithm>

namespace pm {

namespace {

using Clock = std::chrono::steady_clock;

// Ids given to timers started without a window (PM's system range starts higher).
std::uint32_t nextWindowlessTimerId = 0x7000;

}  // namespace

bool TakeDueTimerLocked(MessageQueue& queue, const MessageFilter& filter, bool remove, QMSG& out) {
    auto now = Clock::now();
    for (Timer& timer : queue.timers) {
        if (timer.due > now || !filter.Matches(timer.hwnd, WM_TIMER)) {
            continue;
        }
        out = QMSG{};
        out.hwnd = timer.hwnd;
        out.msg = WM_TIMER;
        out.mp1 = MPFROMSHORT(static_cast<USHORT>(timer.id));
        out.time = MessageTime();
        out.ptl = Wm().pointerPos;
        if (remove) {
            timer.due = now + timer.period;
        }
        return true;
    }
    return false;
}

std::optional<Clock::time_point> NextTimerDueLocked(const MessageQueue& queue) {
    if (queue.timers.empty()) {
        return std::nullopt;
    }
    auto earliest = std::min_element(queue.timers.begin(), queue.timers.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
    return earliest->due;
}

void RemoveTimersLocked(MessageQueue& queue, HWND hwnd) {
    std::erase_if(queue.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace pm

using namespace pm;

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    WmLock lock(Wm().lock);
    MessageQueue* queue = CurrentQueueLocked();
    if (hwnd != NULLHANDLE) {
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return 0;
        }
        queue = window->queue;
    } else if (idTimer == 0) {
        idTimer = nextWindowlessTimerId++;
    }
    if (queue == nullptr) {
        return 0;
    }
    std::chrono::milliseconds period(dtTimeout);
    Timer timer{hwnd, idTimer, period, Clock::now() + period};
    auto existing = std::find_if(queue->timers.begin(), queue->timers.end(),
                                 [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    if (existing != queue->timers.end()) {
        *existing = timer;
    } else {
        queue->timers.push_back(timer);
    }
    WakeQueueLocked(*queue);
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    WmLock lock(Wm().lock);
    MessageQueue* queue = CurrentQueueLocked();
    if (hwnd != NULLHANDLE) {
        Window* window = FindWindowLocked(hwnd);
        queue = window != nullptr ? window->queue : nullptr;
    }
    if (queue == nullptr) {
        return FALSE;
    }
    auto removed = std::erase_if(queue->timers,
                                 [&](const Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
    return removed > 0 ? TRUE : FALSE;
}

std::optional<std::chrono::milliseconds> pm::testhooks::RunningTimerPeriod(HWND hwnd,
                                                                           ULONG idTimer) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || window->queue == nullptr) {
        return std::nullopt;
    }
    for (const Timer& timer : window->queue->timers) {
        if (timer.hwnd == hwnd && timer.id == idTimer) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(timer.period);
        }
    }
    return std::nullopt;
}
