// WinSendMsg: a direct call on the window's own thread; across threads the
// sender waits for the answer and meanwhile serves messages sent to it, so two
// threads sending to each other never deadlock.
#include "pm/message_queue.h"
#include "pm/peers/remote_windows.h"
#include "pm/trace.h"

namespace pm {

bool ProcessOneSentLocked(WmLock& lock, MessageQueue& queue) {
    if (queue.sent.empty()) {
        return false;
    }
    SentMessage* sent = queue.sent.front();
    queue.sent.pop_front();
    Window* window = FindWindowLocked(sent->hwnd);
    PFNWP proc = window != nullptr ? window->proc : nullptr;
    MRESULT result = nullptr;
    if (proc != nullptr) {
        lock.unlock();
        result = proc(sent->hwnd, sent->msg, sent->mp1, sent->mp2);
        lock.lock();
    }
    sent->result = result;
    sent->done = true;
    sent->wake->notify_all();
    return true;
}

namespace {

MRESULT SendAcrossThreads(WmLock& lock, MessageQueue& target, SentMessage& sent) {
    MessageQueue* own = CurrentQueueLocked();
    std::condition_variable localWake;
    sent.wake = own != nullptr ? &own->wake : &localWake;
    target.sent.push_back(&sent);
    WakeQueueLocked(target);
    while (!sent.done) {
        if (own != nullptr && ProcessOneSentLocked(lock, *own)) {
            continue;
        }
        sent.wake->wait(lock);
    }
    return sent.result;
}

}  // namespace

}  // namespace pm

using namespace pm;

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    TraceMessage("send", hwnd, msg, mp1, mp2);
    if (IsForeignWindow(hwnd)) {
        return SendToForeignWindow(hwnd, msg, mp1, mp2);
    }
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return nullptr;
    }
    MessageQueue* target = window->queue;
    if (target == nullptr || target == CurrentQueueLocked()) {
        PFNWP proc = window->proc;
        lock.unlock();
        return proc(hwnd, msg, mp1, mp2);
    }
    SentMessage sent{hwnd, msg, mp1, mp2};
    return SendAcrossThreads(lock, *target, sent);
}
