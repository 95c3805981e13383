// The file list's fill gate: refills of the list run one at a time, in the
// order in which they were asked for, whichever threads run them.
//
// A refill on a background thread sends the list's container (a window of
// the main thread) one message after another, so the main thread must never
// simply block while such a refill holds the gate: the refill would wait for
// it forever. A thread that waits for its turn therefore waits in
// WinWaitEventSem on an event semaphore of its own, which the gate posts when
// that turn comes; on a thread with a message queue (the main thread) the
// wait serves the messages sent to it meanwhile. Each waiter has its own
// semaphore because one shared semaphore, reset by one waiter, could swallow
// the post another was woken for.
//
// The main thread must not be sent a message that refills the list while it
// waits for its own turn (post such requests instead): the nested turn would
// come after the one it waits in.
#pragma once

#include <os2.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

class FillGate {
  public:
    using Ticket = ULONG;

    FillGate() = default;
    // A copied program state gets a gate of its own.
    FillGate(const FillGate&) {}
    FillGate& operator=(const FillGate&) { return *this; }

    // A place in the line, taken when the refill is asked for.
    Ticket Reserve();
    // Returns when every earlier ticket has been served or abandoned.
    void WaitForTurn(Ticket ticket);
    // Lets the next ticket in.
    void Leave(Ticket ticket);
    // A refill that will never run (its thread did not start) gives up its place.
    void Abandon(Ticket ticket);
    // Tickets reserved and not yet through, the one being served included.
    ULONG Pending() const;

  private:
    void AdvanceLocked();

    mutable std::mutex mutex_;  // guards every member below
    Ticket nextTicket_ = 0;
    Ticket serving_ = 0;
    std::set<Ticket> abandoned_;
    // The semaphore each waiting ticket waits on; posted when its turn comes.
    std::map<Ticket, HEV> turnSignals_;
    // Says when a turn came to a waiter left without a semaphore of its own
    // (which blocks without serving sent messages).
    std::condition_variable changed_;
};

// One refill's turn at the gate, from its reserved ticket (or a new one)
// until the end of the scope.
class FillTurn {
  public:
    explicit FillTurn(FillGate& gate) : FillTurn(gate, gate.Reserve()) {}
    FillTurn(FillGate& gate, FillGate::Ticket ticket) : gate_(gate), ticket_(ticket) {
        gate_.WaitForTurn(ticket_);
    }
    ~FillTurn() { gate_.Leave(ticket_); }
    FillTurn(const FillTurn&) = delete;
    FillTurn& operator=(const FillTurn&) = delete;

  private:
    FillGate& gate_;
    FillGate::Ticket ticket_;
};
