// The handle table that every kind of semaphore keeps: handles given out from
// a first handle of the kind's own, and each semaphore shared with the calls
// still using it, so a close never frees one under a waiter.
#pragma once

#include <os2.h>

#include <map>
#include <memory>
#include <mutex>

namespace dos {

// What a close makes of a semaphore, decided under the table's lock so that
// no call finds it while it goes.
enum class CloseVerdict { kBusy, kStillOpen, kClosed };

template <typename Semaphore, typename Handle>
class SemaphoreTable {
  public:
    explicit SemaphoreTable(Handle firstHandle) : nextHandle_(firstHandle) {}

    Handle Add(std::shared_ptr<Semaphore> semaphore) {
        std::lock_guard lock(mutex_);
        const Handle handle = nextHandle_++;
        semaphores_.emplace(handle, std::move(semaphore));
        return handle;
    }

    std::shared_ptr<Semaphore> Find(Handle handle) {
        std::lock_guard lock(mutex_);
        auto it = semaphores_.find(handle);
        return it == semaphores_.end() ? nullptr : it->second;
    }

    // decide(Semaphore&) returns a CloseVerdict; kClosed removes the handle.
    template <typename Decide>
    APIRET Close(Handle handle, Decide decide) {
        std::lock_guard lock(mutex_);
        auto it = semaphores_.find(handle);
        if (it == semaphores_.end())
            return ERROR_INVALID_HANDLE;
        switch (decide(*it->second)) {
            case CloseVerdict::kBusy:
                return ERROR_SEM_BUSY;
            case CloseVerdict::kStillOpen:
                return NO_ERROR;
            case CloseVerdict::kClosed:
                break;
        }
        semaphores_.erase(it);
        return NO_ERROR;
    }

  private:
    std::mutex mutex_;  // guards semaphores_ and nextHandle_
    std::map<Handle, std::shared_ptr<Semaphore>> semaphores_;
    Handle nextHandle_;
};

}  // namespace dos
