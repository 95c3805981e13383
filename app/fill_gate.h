// The file list's fill gate: refills of the list run one at a time, in the
// order in which they were asked for, whichever threads run them.
//
// A refill on a background thread sends the list's container (a window of
// the main thread) one message after another, so the main thread must never
// simply block while such a refill holds the gate: the refill would wait for
// it forever. The main thread therefore waits for its turn by sending a
// message to a small waiter thread, and WinSendMsg serves the messages sent
// to the main thread meanwhile. Other threads wait on the gate directly:
// nobody sends to them while they wait.
//
// The main thread must not be sent a message that refills the list while it
// waits for its own turn (post such requests instead): the nested turn would
// come after the one it waits in.
#pragma once

#include <os2.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

class FillGate {
  public:
    using Ticket = ULONG;

    FillGate() = default;
    // A copied program state gets a gate of its own.
    FillGate(const FillGate&) {}
    FillGate& operator=(const FillGate&) { return *this; }

    // Starts the waiter thread for the calling thread, which owns the list's
    // container and from then on never blocks in WaitForTurn.
    void Start();
    // Ends the waiter thread; a program leaves that to the end of the process.
    void Stop();

    // A place in the line, taken when the refill is asked for.
    Ticket Reserve();
    // Returns when every earlier ticket has been served or abandoned.
    void WaitForTurn(Ticket ticket);
    // Lets the next ticket in.
    void Leave(Ticket ticket);
    // A refill that will never run (its thread did not start) gives up its place.
    void Abandon(Ticket ticket);
    // Tickets reserved and not yet through, the one being served included.
    ULONG Pending();

    // Called on the waiter thread; without a waiter window (NULLHANDLE) the
    // owner thread waits directly, as the others do.
    void BlockUntilTurn(Ticket ticket);
    void WaiterReady(HWND waiter);

  private:
    void AdvanceLocked();

    std::mutex mutex_;
    std::condition_variable changed_;
    Ticket nextTicket_ = 0;
    Ticket serving_ = 0;
    std::set<Ticket> abandoned_;
    std::thread::id ownerThread_;  // the thread that must not block
    HWND waiter_ = NULLHANDLE;
    bool waiterStarted_ = false;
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
