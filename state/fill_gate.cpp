#include "state/fill_gate.h"

FillGate::Ticket FillGate::Reserve() {
    std::lock_guard lock(mutex_);
    return nextTicket_++;
}

void FillGate::WaitForTurn(Ticket ticket) {
    std::unique_lock lock(mutex_);
    auto myTurn = [&] { return serving_ == ticket; };
    if (myTurn())
        return;
    HEV turnCame = NULLHANDLE;
    if (DosCreateEventSem(nullptr, &turnCame, 0, FALSE) == NO_ERROR) {
        // Posted under the gate's lock while the entry exists, so the
        // semaphore is still open whenever the gate posts it.
        turnSignals_[ticket] = turnCame;
        lock.unlock();
        WinWaitEventSem(turnCame, SEM_INDEFINITE_WAIT);
        lock.lock();
        turnSignals_.erase(ticket);
        DosCloseEventSem(turnCame);
    }
    // The turn itself decides, whatever the wait returned: this returns at
    // once after the post, and blocks a waiter left without a semaphore.
    changed_.wait(lock, myTurn);
}

void FillGate::Leave(Ticket ticket) {
    std::lock_guard lock(mutex_);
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

ULONG FillGate::Pending() const {
    std::lock_guard lock(mutex_);
    return nextTicket_ - serving_;
}

void FillGate::AdvanceLocked() {
    while (abandoned_.erase(serving_) > 0)
        ++serving_;
    if (auto waiter = turnSignals_.find(serving_); waiter != turnSignals_.end())
        DosPostEventSem(waiter->second);
    changed_.notify_all();
}
