// DosCreateThread, DosSleep and the thread ids.
#include "thread_ids.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace dos {

namespace {

std::atomic<TID> nextTid{1};
thread_local TID currentTid = 0;

}  // namespace

TID ReserveThreadId() {
    return nextTid++;
}

void AdoptThreadId(TID tid) {
    currentTid = tid;
}

TID CurrentThreadId() {
    if (currentTid == 0)
        currentTid = ReserveThreadId();
    return currentTid;
}

}  // namespace dos

namespace {

// Stacks asked for in the sizes of a 16-bit world are far too small for the
// host's libraries (text drawing alone needs more).
constexpr size_t kMinimumStack = 1024 * 1024;

struct ThreadStart {
    PFNTHREAD function;
    PVOID argument;
    TID tid;
};

void* RunThread(void* raw) {
    const ThreadStart start = *static_cast<ThreadStart*>(raw);
    delete static_cast<ThreadStart*>(raw);
    dos::AdoptThreadId(start.tid);
    start.function(start.argument);
    return nullptr;
}

}  // namespace

APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, PVOID param, ULONG flag, ULONG cbStack) {
    if (!ptid || !pfn)
        return ERROR_INVALID_PARAMETER;
    if (flag & ~STACK_COMMITTED)
        return ERROR_INVALID_PARAMETER;  // suspended starts are not offered
    const long page = sysconf(_SC_PAGESIZE);
    size_t stack = cbStack < kMinimumStack ? kMinimumStack : cbStack;
    stack = (stack + page - 1) / page * page;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, stack);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto* start = new ThreadStart{pfn, param, dos::ReserveThreadId()};
    const TID tid = start->tid;
    pthread_t thread;
    const int err = pthread_create(&thread, &attr, RunThread, start);
    pthread_attr_destroy(&attr);
    if (err != 0) {
        delete start;
        return ERROR_MAX_THRDS_REACHED;
    }
    *ptid = tid;
    return NO_ERROR;
}

APIRET DosSleep(ULONG msec) {
    if (msec == 0) {
        sched_yield();
        return NO_ERROR;
    }
    struct timespec left {
        static_cast<time_t>(msec / 1000), static_cast<long>(msec % 1000) * 1000000L
    };
    while (nanosleep(&left, &left) != 0 && errno == EINTR)
        continue;
    return NO_ERROR;
}
