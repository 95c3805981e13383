// Event semaphores: post counts and their error codes, waits with and without
// a timeout, a wait released by another thread, and the watch the windowing
// layer uses.
#include <gtest/gtest.h>

#include <os2.h>

#include "dos/event_sem_watch.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

enum class Op { kPost, kReset, kQuery, kWaitNow };

struct Step {
    Op op;
    APIRET rc;
    ULONG count;  // the count DosResetEventSem or DosQueryEventSem gives back
};

struct CountCase {
    const char* name;
    BOOL createdPosted;
    std::vector<Step> steps;
};

APIRET RunStep(HEV hev, Op op, ULONG& count) {
    count = 0;
    switch (op) {
        case Op::kPost:
            return DosPostEventSem(hev);
        case Op::kReset:
            return DosResetEventSem(hev, &count);
        case Op::kQuery:
            return DosQueryEventSem(hev, &count);
        case Op::kWaitNow:
            return DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN);
    }
    return ERROR_INVALID_FUNCTION;
}

TEST(DosEventSem, PostsAreCountedUntilReset) {
    const std::vector<CountCase> cases = {
        {"created reset",
         FALSE,
         {{Op::kQuery, NO_ERROR, 0},
          {Op::kWaitNow, ERROR_TIMEOUT, 0},
          {Op::kReset, ERROR_ALREADY_RESET, 0},
          {Op::kPost, NO_ERROR, 0},
          {Op::kWaitNow, NO_ERROR, 0},
          {Op::kPost, ERROR_ALREADY_POSTED, 0},
          {Op::kPost, ERROR_ALREADY_POSTED, 0},
          {Op::kQuery, NO_ERROR, 3},
          {Op::kReset, NO_ERROR, 3},
          {Op::kQuery, NO_ERROR, 0},
          {Op::kWaitNow, ERROR_TIMEOUT, 0},
          {Op::kReset, ERROR_ALREADY_RESET, 0}}},
        {"created posted",
         TRUE,
         {{Op::kQuery, NO_ERROR, 1},
          {Op::kWaitNow, NO_ERROR, 0},
          {Op::kWaitNow, NO_ERROR, 0},
          {Op::kPost, ERROR_ALREADY_POSTED, 0},
          {Op::kReset, NO_ERROR, 2},
          {Op::kPost, NO_ERROR, 0}}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        HEV hev = NULLHANDLE;
        ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, c.createdPosted), NO_ERROR);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            ULONG count = 0;
            EXPECT_EQ(RunStep(hev, c.steps[i].op, count), c.steps[i].rc);
            EXPECT_EQ(count, c.steps[i].count);
        }
        EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
    }
}

TEST(DosEventSem, PostCountStopsAtItsLimit) {
    HEV hev = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    for (int i = 0; i < 65535; ++i)
        DosPostEventSem(hev);
    EXPECT_EQ(DosPostEventSem(hev), ERROR_TOO_MANY_POSTS);
    ULONG count = 0;
    EXPECT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(count, 65535u);
    DosCloseEventSem(hev);
}

TEST(DosEventSem, BadHandlesNamesAndPointersAreRefused) {
    HEV closed = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &closed, 0, FALSE), NO_ERROR);
    ASSERT_EQ(DosCloseEventSem(closed), NO_ERROR);
    HMTX mutex = NULLHANDLE;
    ASSERT_EQ(DosCreateMutexSem(nullptr, &mutex, 0, FALSE), NO_ERROR);
    for (HEV bad : {HEV{NULLHANDLE}, closed, HEV{mutex}}) {
        SCOPED_TRACE(bad);
        ULONG count = 0;
        EXPECT_EQ(DosPostEventSem(bad), ERROR_INVALID_HANDLE);
        EXPECT_EQ(DosResetEventSem(bad, &count), ERROR_INVALID_HANDLE);
        EXPECT_EQ(DosQueryEventSem(bad, &count), ERROR_INVALID_HANDLE);
        EXPECT_EQ(DosWaitEventSem(bad, SEM_INDEFINITE_WAIT), ERROR_INVALID_HANDLE);
        EXPECT_EQ(DosOpenEventSem(nullptr, &bad), ERROR_INVALID_HANDLE);
        EXPECT_EQ(DosCloseEventSem(bad), ERROR_INVALID_HANDLE);
    }
    DosCloseMutexSem(mutex);

    HEV hev = NULLHANDLE;
    EXPECT_EQ(DosCreateEventSem("\\SEM32\\EVENT", &hev, DC_SEM_SHARED, FALSE),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosCreateEventSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    EXPECT_EQ(DosOpenEventSem("\\SEM32\\EVENT", &hev), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosResetEventSem(hev, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryEventSem(hev, nullptr), ERROR_INVALID_PARAMETER);
    DosCloseEventSem(hev);
}

TEST(DosEventSem, EachOpenIsClosedOnItsOwn) {
    HEV hev = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, DC_SEM_SHARED, FALSE), NO_ERROR);
    HEV opened = hev;
    ASSERT_EQ(DosOpenEventSem(nullptr, &opened), NO_ERROR);
    EXPECT_EQ(opened, hev);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR) << "still open once";
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), ERROR_INVALID_HANDLE);
}

TEST(DosEventSem, AWaitEndsAfterItsTimeoutWhenNothingPosts) {
    HEV hev = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(hev, 20), ERROR_TIMEOUT);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR) << "the waiter has gone";
}

// The poster posts only once told to, after this thread has found the
// semaphore reset; the wait returns with the post, whether it came before
// or after the wait began.
TEST(DosEventSem, AWaitIsReleasedByAnotherThreadsPost) {
    HEV hev = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    std::mutex m;
    std::condition_variable toldToPost;
    bool go = false;
    APIRET postRc = ERROR_INVALID_FUNCTION;
    std::thread poster([&] {
        std::unique_lock lock(m);
        toldToPost.wait(lock, [&] { return go; });
        postRc = DosPostEventSem(hev);
    });
    ASSERT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
    {
        std::lock_guard lock(m);
        go = true;
    }
    toldToPost.notify_one();
    EXPECT_EQ(DosWaitEventSem(hev, SEM_INDEFINITE_WAIT), NO_ERROR);
    poster.join();
    EXPECT_EQ(postRc, NO_ERROR);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

// The windowing layer's watch: its callback runs on the posting thread with
// the semaphore's lock released (it may call the semaphore again), and a
// watched semaphore counts as waited on.
TEST(DosEventSem, AWatchIsCalledByEachPostWithoutTheSemaphoresLock) {
    HEV hev = NULLHANDLE;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    std::vector<ULONG> countsSeen;
    dos::EventSemWatch watch;
    ASSERT_EQ(dos::WatchEventSem(
                  hev,
                  [&] {
                      ULONG count = 0;
                      DosQueryEventSem(hev, &count);
                      countsSeen.push_back(count);
                  },
                  watch),
              NO_ERROR);
    EXPECT_FALSE(watch.postedAlready);
    EXPECT_EQ(DosCloseEventSem(hev), ERROR_SEM_BUSY);
    DosPostEventSem(hev);
    DosPostEventSem(hev);
    dos::UnwatchEventSem(hev, watch.id);
    DosPostEventSem(hev);
    EXPECT_EQ(countsSeen, (std::vector<ULONG>{1, 2}));

    dos::EventSemWatch late;
    EXPECT_EQ(dos::WatchEventSem(
                  hev, [] { ADD_FAILURE() << "already posted"; }, late),
              NO_ERROR);
    EXPECT_TRUE(late.postedAlready);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
    EXPECT_EQ(dos::WatchEventSem(
                  hev, [] {}, late),
              ERROR_INVALID_HANDLE);
}

}  // namespace
