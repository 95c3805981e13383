// Watching an event semaphore from another service: the windowing layer
// registers a callback so that a window thread waiting in WinWaitEventSem is
// woken by a post while it waits on its own queue, not on the semaphore.
#pragma once

#include <os2.h>

#include <functional>

namespace dos {

// Called on the posting thread by every post of the semaphore, after the
// semaphore's own lock is released: the callback may take locks of its own.
using EventSemPosted = std::function<void()>;

struct EventSemWatch {
    ULONG id = 0;
    // The semaphore was posted when the watch began: no callback may follow.
    bool postedAlready = false;
};

// ERROR_INVALID_HANDLE for an unknown semaphore. A watched semaphore counts
// as waited on: its last close gives ERROR_SEM_BUSY until the watch ends.
APIRET WatchEventSem(HEV hev, EventSemPosted onPost, EventSemWatch& watch);
// A callback already under way may still run once after this returns.
void UnwatchEventSem(HEV hev, ULONG watchId);

}  // namespace dos
