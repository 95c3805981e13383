// Event semaphores: DosCreateEventSem, DosOpenEventSem, DosPostEventSem,
// DosResetEventSem, DosWaitEventSem, DosQueryEventSem, DosCloseEventSem, and
// the watches of dos/event_sem_watch.h.
//
// A post releases every thread waiting at that moment, even when the
// semaphore is reset again before a waiter runs: a waiter remembers how many
// posts it has seen, not only whether the semaphore is posted now.
#include "dos/event_sem_watch.h"
#include "semaphore_table.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr ULONG kMaxPostCount = 65535;
constexpr ULONG kMaxOpens = 65535;
// Event semaphore handles live in a range of their own, so a mutex
// semaphore's handle given here is refused, not taken for another semaphore.
constexpr HEV kFirstHandle = HEV{0x45560000} << 32 | 1;

struct EventSem {
    std::mutex mutex;  // guards every field below
    std::condition_variable postedSignal;
    ULONG postCount = 0;
    std::uint64_t postsEver = 0;
    ULONG blockedWaiters = 0;
    ULONG opens = 1;
    std::map<ULONG, dos::EventSemPosted> watches;
    ULONG nextWatchId = 1;

    bool BusyLocked() const { return blockedWaiters > 0 || !watches.empty(); }
};

dos::SemaphoreTable<EventSem, HEV> semaphores{kFirstHandle};

// Blocks until a post after `seen` posts, or the timeout; the caller has
// found the semaphore reset.
APIRET BlockUntilPosted(EventSem& sem, std::unique_lock<std::mutex>& lock, ULONG timeout) {
    const std::uint64_t seen = sem.postsEver;
    auto posted = [&] { return sem.postsEver != seen; };
    ++sem.blockedWaiters;
    bool released = true;
    if (timeout == SEM_INDEFINITE_WAIT)
        sem.postedSignal.wait(lock, posted);
    else
        released = sem.postedSignal.wait_for(lock, std::chrono::milliseconds(timeout), posted);
    --sem.blockedWaiters;
    return released ? NO_ERROR : ERROR_TIMEOUT;
}

}  // namespace

namespace dos {

APIRET WatchEventSem(HEV hev, EventSemPosted onPost, EventSemWatch& watch) {
    const auto sem = semaphores.Find(hev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    watch.postedAlready = sem->postCount > 0;
    watch.id = watch.postedAlready ? 0 : sem->nextWatchId++;
    if (!watch.postedAlready)
        sem->watches.emplace(watch.id, std::move(onPost));
    return NO_ERROR;
}

void UnwatchEventSem(HEV hev, ULONG watchId) {
    if (const auto sem = semaphores.Find(hev)) {
        std::lock_guard lock(sem->mutex);
        sem->watches.erase(watchId);
    }
}

}  // namespace dos

APIRET DosCreateEventSem(PCSZ pszName, PHEV phev, ULONG /*flAttr: private and shared alike*/,
                         BOOL fState) {
    if (!phev || pszName)
        return ERROR_INVALID_PARAMETER;
    auto sem = std::make_shared<EventSem>();
    if (fState) {
        sem->postCount = 1;
        sem->postsEver = 1;
    }
    *phev = semaphores.Add(std::move(sem));
    return NO_ERROR;
}

APIRET DosOpenEventSem(PCSZ pszName, PHEV phev) {
    if (!phev || pszName)
        return ERROR_INVALID_PARAMETER;
    const auto sem = semaphores.Find(*phev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    if (sem->opens == kMaxOpens)
        return ERROR_TOO_MANY_OPENS;
    ++sem->opens;
    return NO_ERROR;
}

APIRET DosPostEventSem(HEV hev) {
    const auto sem = semaphores.Find(hev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::vector<dos::EventSemPosted> toCall;
    APIRET rc = NO_ERROR;
    {
        std::lock_guard lock(sem->mutex);
        if (sem->postCount == kMaxPostCount)
            return ERROR_TOO_MANY_POSTS;
        rc = sem->postCount > 0 ? ERROR_ALREADY_POSTED : NO_ERROR;
        ++sem->postCount;
        ++sem->postsEver;
        sem->postedSignal.notify_all();
        for (const auto& [id, onPost] : sem->watches)
            toCall.push_back(onPost);
    }
    for (const auto& onPost : toCall)
        onPost();
    return rc;
}

APIRET DosResetEventSem(HEV hev, PULONG pulPostCt) {
    if (!pulPostCt)
        return ERROR_INVALID_PARAMETER;
    const auto sem = semaphores.Find(hev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    *pulPostCt = std::exchange(sem->postCount, 0);
    return *pulPostCt == 0 ? ERROR_ALREADY_RESET : NO_ERROR;
}

APIRET DosWaitEventSem(HEV hev, ULONG ulTimeout) {
    const auto sem = semaphores.Find(hev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::unique_lock lock(sem->mutex);
    if (sem->postCount > 0)
        return NO_ERROR;
    if (ulTimeout == SEM_IMMEDIATE_RETURN)
        return ERROR_TIMEOUT;
    return BlockUntilPosted(*sem, lock, ulTimeout);
}

APIRET DosQueryEventSem(HEV hev, PULONG pulPostCt) {
    if (!pulPostCt)
        return ERROR_INVALID_PARAMETER;
    const auto sem = semaphores.Find(hev);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    *pulPostCt = sem->postCount;
    return NO_ERROR;
}

APIRET DosCloseEventSem(HEV hev) {
    return semaphores.Close(hev, [](EventSem& sem) {
        std::lock_guard lock(sem.mutex);
        if (sem.opens == 1 && sem.BusyLocked())
            return dos::CloseVerdict::kBusy;
        return --sem.opens > 0 ? dos::CloseVerdict::kStillOpen : dos::CloseVerdict::kClosed;
    });
}
