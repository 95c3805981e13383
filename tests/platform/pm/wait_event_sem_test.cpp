// WinWaitEventSem: a window thread waiting for an event semaphore answers the
// messages other threads send to it, leaves posted ones queued, and returns
// with the post or its timeout; a thread without a queue waits as
// DosWaitEventSem does.
#include <gtest/gtest.h>

#include <os2.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr ULONG kMsgAsk = WM_USER + 1;
constexpr ULONG kMsgLater = WM_USER + 2;
constexpr LONG kAnswer = 42;

// Written on the waiting thread by its window procedure, read by the test
// after the thread has been joined or has answered a send.
std::vector<ULONG> handled;

MRESULT EXPENTRY RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == kMsgAsk || msg == kMsgLater) {
        handled.push_back(msg);
        return MRFROMLONG(kAnswer);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HEV NewEventSem(BOOL posted) {
    HEV hev = NULLHANDLE;
    EXPECT_EQ(DosCreateEventSem(nullptr, &hev, 0, posted), NO_ERROR);
    return hev;
}

// A window thread that makes an object window and then waits on `hev`
// instead of running a message loop.
class WaitingWindowThread {
  public:
    explicit WaitingWindowThread(HEV hev) {
        thread_ = std::thread([this, hev] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            WinRegisterClass(hab, "WaitEventSemTest", RecordingProc, 0, 0);
            HWND hwnd = WinCreateWindow(HWND_OBJECT, "WaitEventSemTest", "", 0, 0, 0, 0, 0,
                                        NULLHANDLE, HWND_BOTTOM, 1, nullptr, nullptr);
            Publish(hwnd);
            waitRc_ = WinWaitEventSem(hev, SEM_INDEFINITE_WAIT);
            QMSG queued{};
            postedStillQueued_ = WinPeekMsg(hab, &queued, hwnd, kMsgLater, kMsgLater, PM_NOREMOVE);
            WinDestroyWindow(hwnd);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
        });
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return hwnd_ != NULLHANDLE; });
    }
    HWND hwnd() const { return hwnd_; }
    APIRET Join() {
        thread_.join();
        return waitRc_;
    }
    bool postedStillQueued() const { return postedStillQueued_; }

  private:
    void Publish(HWND hwnd) {
        std::lock_guard lock(mutex_);
        hwnd_ = hwnd;
        ready_.notify_all();
    }

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable ready_;
    HWND hwnd_ = NULLHANDLE;
    APIRET waitRc_ = ERROR_INVALID_FUNCTION;
    bool postedStillQueued_ = false;
};

// The thread runs no message loop, so only the wait can answer the send. The
// post comes while it waits (it has just answered) and is reset at once: the
// wait still ends, as a post releases every thread waiting at that moment.
TEST(WinWaitEventSem, AWindowThreadAnswersSendsWhileItWaitsAndReturnsWithThePost) {
    handled.clear();
    HEV hev = NewEventSem(FALSE);
    WaitingWindowThread waiter(hev);
    WinPostMsg(waiter.hwnd(), kMsgLater, nullptr, nullptr);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(waiter.hwnd(), kMsgAsk, nullptr, nullptr)), kAnswer);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    ULONG posts = 0;
    EXPECT_EQ(DosResetEventSem(hev, &posts), NO_ERROR);
    EXPECT_EQ(waiter.Join(), NO_ERROR);
    EXPECT_EQ(handled, std::vector<ULONG>{kMsgAsk}) << "posted messages wait for WinGetMsg";
    EXPECT_TRUE(waiter.postedStillQueued());
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR) << "the wait has let go of the semaphore";
}

struct ImmediateCase {
    const char* name;
    BOOL posted;
    ULONG timeout;
    APIRET rc;
};

// Run on a thread with a message queue and on one without.
TEST(WinWaitEventSem, PostedStateAndTimeoutDecideWithOrWithoutAQueue) {
    const ImmediateCase cases[] = {
        {"posted, no wait", TRUE, SEM_IMMEDIATE_RETURN, NO_ERROR},
        {"posted, indefinite", TRUE, SEM_INDEFINITE_WAIT, NO_ERROR},
        {"reset, no wait", FALSE, SEM_IMMEDIATE_RETURN, ERROR_TIMEOUT},
        {"reset, 20 ms", FALSE, 20, ERROR_TIMEOUT},
    };
    for (bool withQueue : {true, false}) {
        std::thread runner([&cases, withQueue] {
            HAB hab = WinInitialize(0);
            HMQ hmq = withQueue ? WinCreateMsgQueue(hab, 0) : NULLHANDLE;
            for (const ImmediateCase& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (withQueue ? " with a queue" : " without"));
                HEV hev = NewEventSem(c.posted);
                EXPECT_EQ(WinWaitEventSem(hev, c.timeout), c.rc);
                EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
                EXPECT_EQ(WinWaitEventSem(hev, SEM_INDEFINITE_WAIT), ERROR_INVALID_HANDLE);
            }
            if (hmq != NULLHANDLE)
                WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
        });
        runner.join();
    }
}

}  // namespace
