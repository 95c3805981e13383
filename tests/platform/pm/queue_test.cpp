// Queues without a display: posting, sending across threads, retrieval order,
// timers and WM_QUIT.
#include <gtest/gtest.h>

#include <os2.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr ULONG kMsgPing = WM_USER + 1;
constexpr ULONG kMsgPong = WM_USER + 2;
constexpr ULONG kMsgRecord = WM_USER + 3;

std::vector<ULONG>* recorded = nullptr;

MRESULT EXPENTRY RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (recorded != nullptr && msg != WM_CREATE && msg != WM_SIZE && msg != WM_SHOW) {
        recorded->push_back(msg);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Runs a PM thread with an object window and a message loop until WM_QUIT.
class ObjectWindowThread {
  public:
    explicit ObjectWindowThread(PFNWP proc) {
        thread_ = std::thread([this, proc] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            WinRegisterClass(hab, "QueueTestObject", proc, 0, 8);
            hwnd_ = WinCreateWindow(HWND_OBJECT, "QueueTestObject", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                    HWND_BOTTOM, 1, nullptr, nullptr);
            ready_ = true;
            ready_.notify_all();
            QMSG qmsg;
            while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
                WinDispatchMsg(hab, &qmsg);
            }
            WinDestroyWindow(hwnd_);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
        });
        ready_.wait(false);
    }
    ~ObjectWindowThread() {
        WinPostMsg(hwnd_, WM_QUIT, nullptr, nullptr);
        thread_.join();
    }
    HWND hwnd() const { return hwnd_; }

  private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    HWND hwnd_ = NULLHANDLE;
};

class PmThread {
  public:
    PmThread() : hab_(WinInitialize(0)), hmq_(WinCreateMsgQueue(hab_, 0)) {}
    ~PmThread() {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    HAB hab() const { return hab_; }
    HMQ hmq() const { return hmq_; }

  private:
    HAB hab_;
    HMQ hmq_;
};

HWND CreateObjectWindow(HAB hab, PFNWP proc) {
    WinRegisterClass(hab, "QueueTestLocal", proc, 0, 4);
    return WinCreateWindow(HWND_OBJECT, "QueueTestLocal", "", 0, 0, 0, 0, 0, NULLHANDLE,
                           HWND_BOTTOM, 7, nullptr, nullptr);
}

MRESULT EXPENTRY EchoProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == kMsgPing) {
        return MRFROMLONG(LONGFROMMP(mp1) * 2);
    }
    if (msg == kMsgPong) {
        // Sends back to the window of the asking thread while it waits for us.
        HWND asker = HWNDFROMMP(mp1);
        return WinSendMsg(asker, kMsgPing, MPFROMLONG(21), nullptr);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(Queue, PostedMessagesComeBackInOrderAndQuitEndsTheLoop) {
    PmThread pm;
    std::vector<ULONG> seen;
    recorded = &seen;
    HWND hwnd = CreateObjectWindow(pm.hab(), RecordingProc);
    WinPostMsg(hwnd, kMsgRecord, nullptr, nullptr);
    WinPostMsg(hwnd, kMsgPing, nullptr, nullptr);
    WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
    QMSG qmsg;
    while (WinGetMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(pm.hab(), &qmsg);
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(seen, (std::vector<ULONG>{kMsgRecord, kMsgPing, WM_CLOSE}));
    WinDestroyWindow(hwnd);
    recorded = nullptr;
}

TEST(Queue, SendToAnotherThreadReturnsItsAnswer) {
    ObjectWindowThread worker(EchoProc);
    PmThread pm;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(worker.hwnd(), kMsgPing, MPFROMLONG(5), nullptr)), 10u);
}

TEST(Queue, TwoThreadsSendingToEachOtherDoNotDeadlock) {
    ObjectWindowThread worker(EchoProc);
    PmThread pm;
    HWND local = CreateObjectWindow(pm.hab(), EchoProc);
    // The worker answers kMsgPong by sending kMsgPing back to us while we wait.
    MRESULT result = WinSendMsg(worker.hwnd(), kMsgPong, MPFROMHWND(local), nullptr);
    EXPECT_EQ(LONGFROMMR(result), 42u);
    WinDestroyWindow(local);
}

TEST(Queue, SentMessagesAreServedBeforePostedOnes) {
    PmThread pm;
    std::vector<ULONG> seen;
    recorded = &seen;
    HWND local = CreateObjectWindow(pm.hab(), RecordingProc);
    WinPostMsg(local, kMsgRecord, nullptr, nullptr);
    std::thread sender([local] { WinSendMsg(local, kMsgPing, nullptr, nullptr); });
    // Wait until the sender's message is queued: WinPeekMsg serves it.
    while (seen.empty()) {
        QMSG peeked;
        WinPeekMsg(pm.hab(), &peeked, NULLHANDLE, kMsgPong, kMsgPong, PM_NOREMOVE);
        std::this_thread::yield();
    }
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0));
    WinDispatchMsg(pm.hab(), &qmsg);
    sender.join();
    EXPECT_EQ(seen, (std::vector<ULONG>{kMsgPing, kMsgRecord}));
    WinDestroyWindow(local);
    recorded = nullptr;
}

TEST(Queue, TimerFiresAfterPostedMessagesAndStops) {
    PmThread pm;
    std::vector<ULONG> seen;
    recorded = &seen;
    HWND local = CreateObjectWindow(pm.hab(), RecordingProc);
    EXPECT_EQ(WinStartTimer(pm.hab(), local, 3, 0), 3u);
    WinPostMsg(local, kMsgRecord, nullptr, nullptr);
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, kMsgRecord);
    ASSERT_TRUE(WinGetMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.msg, WM_TIMER);
    EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), 3);
    EXPECT_TRUE(WinStopTimer(pm.hab(), local, 3));
    EXPECT_FALSE(WinPeekMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    WinDestroyWindow(local);
    recorded = nullptr;
}

TEST(Queue, PostQueueMsgReachesTheQueueWithoutAWindow) {
    PmThread pm;
    EXPECT_TRUE(WinPostQueueMsg(pm.hmq(), kMsgRecord, MPFROMLONG(9), nullptr));
    QMSG qmsg;
    ASSERT_TRUE(WinGetMsg(pm.hab(), &qmsg, NULLHANDLE, 0, 0));
    EXPECT_EQ(qmsg.hwnd, NULLHANDLE);
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 9u);
}

}  // namespace
