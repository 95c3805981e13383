// Anchor blocks, message queues, posting and retrieval (WinGetMsg, WinPeekMsg,
// WinDispatchMsg).
#include "pm/message_queue.h"

#include <algorithm>
#include <atomic>

#include "pm/input.h"
#include "pm/peers/remote_windows.h"
#include "pm/thread_calls.h"
#include "pm/trace.h"

namespace pm {

namespace {

std::atomic<TranslateAccelHook> translateAccelHook{nullptr};
std::atomic<std::uint32_t> nextAnchorSerial{1};
thread_local HAB tlsAnchor = NULLHANDLE;

MessageQueue* QueueFromHandleLocked(HMQ hmq) {
    for (MessageQueue* queue : Wm().queues) {
        if (queue->hmq == hmq) {
            return queue;
        }
    }
    return nullptr;
}

QMSG MakeMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    QMSG qmsg{};
    qmsg.hwnd = hwnd;
    qmsg.msg = msg;
    qmsg.mp1 = mp1;
    qmsg.mp2 = mp2;
    qmsg.time = MessageTime();
    qmsg.ptl = Wm().pointerPos;
    return qmsg;
}

bool TakePostedLocked(MessageQueue& queue, const MessageFilter& filter, bool remove, QMSG& out) {
    auto it = std::find_if(queue.posted.begin(), queue.posted.end(), [&](const QMSG& m) {
        return m.msg == WM_QUIT || filter.Matches(m.hwnd, m.msg);
    });
    if (it == queue.posted.end()) {
        return false;
    }
    out = *it;
    if (remove) {
        queue.posted.erase(it);
    }
    return true;
}

// One pass over the sources in PM's order: sent, posted, timers, paint.
bool FetchLocked(WmLock& lock, MessageQueue& queue, const MessageFilter& filter, bool remove,
                 QMSG& out) {
    while (ProcessOneSentLocked(lock, queue)) {
    }
    return TakePostedLocked(queue, filter, remove, out) ||
           TakeDueTimerLocked(queue, filter, remove, out) || TakePaintLocked(queue, filter, out);
}

void TranslateAccelerator(HAB hab, QMSG& qmsg) {
    TranslateAccelHook hook = translateAccelHook.load();
    if (hook != nullptr && qmsg.msg == WM_CHAR) {
        hook(hab, &qmsg);
    }
    // F1 asks for help unless an accelerator took it.
    bool keyDown = (SHORT1FROMMP(qmsg.mp1) & KC_KEYUP) == 0;
    if (qmsg.msg == WM_CHAR && keyDown && (SHORT1FROMMP(qmsg.mp1) & KC_VIRTUALKEY) != 0 &&
        SHORT2FROMMP(qmsg.mp2) == VK_F1) {
        qmsg.msg = WM_HELP;
        qmsg.mp1 = MPFROMSHORT(0);
        qmsg.mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    }
}

// A procedure that did not validate would be asked again forever; one that
// did may have been invalidated anew while painting, which must stay.
void ValidateIfUnpainted(HWND hwnd, std::uint32_t validationsBefore) {
    bool unpainted = false;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        unpainted = window != nullptr && window->validations == validationsBefore;
    }
    if (unpainted) {
        WinValidateRect(hwnd, nullptr, FALSE);
    }
}

void SetWaitingLocked(MessageQueue& queue, bool waiting) {
    queue.waiting = waiting;
    Wm().idleChanged.notify_all();
}

}  // namespace

bool MessageFilter::Matches(HWND target, ULONG msg) const {
    if (hwnd != NULLHANDLE && target != hwnd && !IsDescendantLocked(target, hwnd)) {
        return false;
    }
    if (first == 0 && last == 0) {
        return true;
    }
    if (first <= last) {
        return msg >= first && msg <= last;
    }
    return msg >= first || msg <= last;
}

void WakeQueueLocked(MessageQueue& queue) {
    queue.wake.notify_all();
}

void SetTranslateAccelHook(TranslateAccelHook hook) {
    translateAccelHook = hook;
}

void ForgetWindowLocked(MessageQueue& queue, HWND hwnd) {
    for (const QMSG& m : queue.posted) {
        if (m.hwnd == hwnd && m.msg == kWmRunCall) {
            DiscardPostedCall(m.mp1);
        }
    }
    std::erase_if(queue.posted, [hwnd](const QMSG& m) { return m.hwnd == hwnd; });
    RemoveTimersLocked(queue, hwnd);
    queue.needsPaint.erase(hwnd);
}

}  // namespace pm

using namespace pm;

HAB WinInitialize(ULONG) {
    if (tlsAnchor == NULLHANDLE) {
        tlsAnchor = nextAnchorSerial++;
    }
    return tlsAnchor;
}

BOOL WinTerminate(HAB hab) {
    if (hab == NULLHANDLE || hab != tlsAnchor) {
        return FALSE;
    }
    tlsAnchor = NULLHANDLE;
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
    WmLock lock(Wm().lock);
    MessageQueue*& slot = CurrentQueueSlot();
    if (slot != nullptr) {
        return NULLHANDLE;  // one queue per thread
    }
    auto* queue = new MessageQueue;
    queue->hmq = Wm().nextQueueSerial++;
    queue->hab = hab;
    queue->thread = std::this_thread::get_id();
    Wm().queues.push_back(queue);
    slot = queue;
    return queue->hmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
    std::vector<HWND> owned;
    {
        WmLock lock(Wm().lock);
        MessageQueue* queue = CurrentQueueLocked();
        if (queue == nullptr || queue->hmq != hmq) {
            return FALSE;
        }
        // Every subtree of this thread's windows goes, also one hanging under
        // another thread's window, so no window is left without a queue.
        for (auto& [hwnd, window] : Wm().windows) {
            Window* parent = FindWindowLocked(window->parent);
            if (window->queue == queue && (parent == nullptr || parent->queue != queue)) {
                owned.push_back(hwnd);
            }
        }
    }
    for (HWND hwnd : owned) {
        WinDestroyWindow(hwnd);
    }
    WmLock lock(Wm().lock);
    MessageQueue* queue = CurrentQueueLocked();
    // Senders still waiting on this thread get an answer of zero.
    for (SentMessage* sent : queue->sent) {
        sent->done = true;
        sent->wake->notify_all();
    }
    std::erase(Wm().queues, queue);
    CurrentQueueSlot() = nullptr;
    Wm().idleChanged.notify_all();
    delete queue;
    return TRUE;
}

HAB WinQueryAnchorBlock(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr && window->queue != nullptr ? window->queue->hab : NULLHANDLE;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    TraceMessage("post", hwnd, msg, mp1, mp2);
    if (IsForeignWindow(hwnd)) {
        return PostToForeignWindow(hwnd, msg, mp1, mp2);
    }
    WmLock lock(Wm().lock);
    MessageQueue* queue = nullptr;
    if (hwnd == NULLHANDLE) {
        queue = CurrentQueueLocked();
    } else if (Window* window = FindWindowLocked(hwnd)) {
        queue = window->queue;
    }
    if (queue == nullptr) {
        return FALSE;
    }
    queue->posted.push_back(MakeMessage(hwnd, msg, mp1, mp2));
    WakeQueueLocked(*queue);
    return TRUE;
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
    WmLock lock(Wm().lock);
    MessageQueue* queue = QueueFromHandleLocked(hmq);
    if (queue == nullptr) {
        return FALSE;
    }
    queue->posted.push_back(MakeMessage(NULLHANDLE, msg, mp1, mp2));
    WakeQueueLocked(*queue);
    return TRUE;
}

BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast) {
    MessageFilter filter{hwndFilter, msgFilterFirst, msgFilterLast};
    WmLock lock(Wm().lock);
    MessageQueue* queue = CurrentQueueLocked();
    if (queue == nullptr || pqmsg == nullptr) {
        return FALSE;
    }
    while (!FetchLocked(lock, *queue, filter, true, *pqmsg)) {
        SetWaitingLocked(*queue, true);
        if (auto due = NextTimerDueLocked(*queue)) {
            queue->wake.wait_until(lock, *due);
        } else {
            queue->wake.wait(lock);
        }
        SetWaitingLocked(*queue, false);
    }
    lock.unlock();
    TranslateAccelerator(hab, *pqmsg);
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl) {
    MessageFilter filter{hwndFilter, msgFilterFirst, msgFilterLast};
    WmLock lock(Wm().lock);
    MessageQueue* queue = CurrentQueueLocked();
    if (queue == nullptr || pqmsg == nullptr) {
        return FALSE;
    }
    bool remove = (fl & PM_REMOVE) != 0;
    if (!FetchLocked(lock, *queue, filter, remove, *pqmsg)) {
        return FALSE;
    }
    lock.unlock();
    if (remove) {
        TranslateAccelerator(hab, *pqmsg);
    }
    return TRUE;
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg) {
    if (pqmsg == nullptr || pqmsg->hwnd == NULLHANDLE || DispatchInternalMessage(*pqmsg)) {
        return nullptr;
    }
    PFNWP proc = nullptr;
    std::uint32_t validationsBefore = 0;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(pqmsg->hwnd);
        if (window == nullptr || window->queue != CurrentQueueLocked()) {
            return nullptr;
        }
        proc = window->proc;
        validationsBefore = window->validations;
    }
    TraceMessage("dispatch", pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
    MRESULT result = proc(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
    if (pqmsg->msg == WM_PAINT) {
        ValidateIfUnpainted(pqmsg->hwnd, validationsBefore);
    }
    return result;
}
