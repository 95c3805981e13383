/*
 * Implements FillGate's ticket line. Reserve hands out numbers, serving_ names the ticket allowed
 * in, and Leave and Abandon move serving_ on past abandoned tickets, waking waiters through
 * changed_. Start runs a waiter thread with an object window. The owner thread waits by sending to
 * that window, so its own queue keeps being served, while other threads block on changed_
 * directly. All fields are guarded by mutex_.
 */
#include "app/fill_gate.h"

namespace {

constexpr ULONG kMsgAwaitTurn = WM_USER + 1;
constexpr PCSZ kWaiterClass = "BVFillWaiter";
// The waiter only waits on the gate; the platform gives it a sane stack.
constexpr ULONG kWaiterStackSize = 8192;

MRESULT EXPENTRY WaiterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != kMsgAwaitTurn)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // The reply goes back only once BlockUntilTurn returns, and that is what holds the owner's
    // WinSendMsg until its turn.
    static_cast<FillGate*>(PVOIDFROMMP(mp1))->BlockUntilTurn(LONGFROMMP(mp2));
    return MRFROMLONG(0);
}

void RunWaiter(PVOID argument) {
    auto& gate = *static_cast<FillGate*>(argument);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, kWaiterClass, WaiterProc, 0, 0);
    HWND waiter = WinCreateWindow(HWND_OBJECT, kWaiterClass, "", 0, 0, 0, 0, 0, NULLHANDLE,
                                  HWND_TOP, 0, nullptr, nullptr);
    // Runs even when window creation failed. waiter_ then stays NULLHANDLE, Start is still
    // released, and the owner waits directly.
    gate.WaiterReady(waiter);
    QMSG qmsg;
    // Ends when Stop posts WM_QUIT.
    while (waiter != NULLHANDLE && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(waiter);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

}  // namespace

void FillGate::Start() {
    ownerThread_ = std::this_thread::get_id();
    TID tid = 0;
    // If the thread cannot be created, Start returns without waiting, and waiter_ stays
    // NULLHANDLE.
    if (DosCreateThread(&tid, RunWaiter, this, 0, kWaiterStackSize) != NO_ERROR)
        return;
    // The new thread sends nothing to this one, so a plain wait is safe.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiterStarted_; });
}

void FillGate::Stop() {
    std::lock_guard lock(mutex_);
    if (waiter_ != NULLHANDLE)
        WinPostMsg(waiter_, WM_QUIT, nullptr, nullptr);
    waiter_ = NULLHANDLE;
}

FillGate::Ticket FillGate::Reserve() {
    std::lock_guard lock(mutex_);
    return nextTicket_++;
}

void FillGate::WaitForTurn(Ticket ticket) {
    std::unique_lock lock(mutex_);
    // A ticket already being served returns at once, with no message round trip.
    if (serving_ == ticket)
        return;
    if (std::this_thread::get_id() == ownerThread_ && waiter_ != NULLHANDLE) {
        HWND waiter = waiter_;
        // Released before sending, because BlockUntilTurn on the waiter thread takes this same
        // mutex.
        lock.unlock();
        WinSendMsg(waiter, kMsgAwaitTurn, MPFROMP(this), MPFROMLONG(ticket));
        return;
    }
    changed_.wait(lock, [&] { return serving_ == ticket; });
}

void FillGate::BlockUntilTurn(Ticket ticket) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return serving_ == ticket; });
}

void FillGate::Leave(Ticket ticket) {
    std::lock_guard lock(mutex_);
    // Leaving with a ticket that is not being served changes nothing.
    if (serving_ == ticket) {
        ++serving_;
        AdvanceLocked();
    }
}

void FillGate::Abandon(Ticket ticket) {
    std::lock_guard lock(mutex_);
    abandoned_.insert(ticket);
    AdvanceLocked();
}

ULONG FillGate::Pending() {
    std::lock_guard lock(mutex_);
    // With serving_ at 3 and nextTicket_ at 5, this gives 2.
    return nextTicket_ - serving_;
}

void FillGate::WaiterReady(HWND waiter) {
    std::lock_guard lock(mutex_);
    waiter_ = waiter;
    waiterStarted_ = true;
    changed_.notify_all();
}

void FillGate::AdvanceLocked() {
    // Example: with serving_ at 4 and tickets 4 and 5 abandoned, serving_ moves to 6 and both
    // entries are erased.
    while (abandoned_.erase(serving_) > 0)
        ++serving_;
    changed_.notify_all();
}
