// Modal loops: one on a worker thread while the main thread keeps dispatching
// and sending to it; the owner disabled meanwhile; the idle hook; WM_QUIT.
#include <gtest/gtest.h>

#include <os2.h>

#include <atomic>
#include <thread>

#include "pm/modal_loop.h"
#include "pm/test_hooks.h"
#include "pm_test_window.h"

namespace {

constexpr ULONG kMsgDismiss = WM_USER + 1;
constexpr ULONG kMsgAsk = WM_USER + 2;

std::atomic<bool> dismissed{false};

MRESULT EXPENTRY ModalProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == kMsgDismiss) {
        dismissed = true;
        return nullptr;
    }
    if (msg == kMsgAsk) {
        return MRFROMLONG(LONGFROMMP(mp1) + 1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A worker thread that shows a "box" owned by `owner` and runs its modal loop.
class ModalWorker {
  public:
    explicit ModalWorker(HWND owner) {
        dismissed = false;
        thread_ = std::thread([this, owner] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            WinRegisterClass(hab, "ModalTestBox", ModalProc, 0, 4);
            HWND box = WinCreateWindow(HWND_DESKTOP, "ModalTestBox", "Box", WS_VISIBLE, 0, 0, 50,
                                       50, owner, HWND_TOP, 508, nullptr, nullptr);
            box_ = box;
            box_.notify_all();
            endedNormally_ = pm::RunModalLoop(hab, box, owner, [] { return dismissed.load(); });
            QMSG qmsg;
            quitReposted_ = WinPeekMsg(hab, &qmsg, NULLHANDLE, WM_QUIT, WM_QUIT, PM_REMOVE);
            WinDestroyWindow(box);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
            finished_ = true;
        });
        box_.wait(NULLHANDLE);
    }
    ~ModalWorker() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    HWND box() const { return box_; }
    void Join() { thread_.join(); }
    bool endedNormally() const { return endedNormally_; }
    bool quitReposted() const { return quitReposted_; }
    bool finished() const { return finished_; }

  private:
    std::thread thread_;
    std::atomic<HWND> box_{NULLHANDLE};
    bool endedNormally_ = false;
    bool quitReposted_ = false;
    std::atomic<bool> finished_{false};
};

TEST(ModalLoop, WorkerBoxRunsWhileTheMainThreadDispatchesAndOwnerIsDisabled) {
    testsupport::PmTestThread pm;
    ModalWorker worker(pm.owner());
    ASSERT_TRUE(pm::testhooks::WaitForIdle());
    EXPECT_FALSE(WinIsWindowEnabled(pm.owner()));
    EXPECT_EQ(pm::RunningModalWindows(), std::vector<HWND>{worker.box()});
    // The box's thread answers while it is modal.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(worker.box(), kMsgAsk, MPFROMLONG(41), nullptr)), 42u);
    WinPostMsg(worker.box(), kMsgDismiss, nullptr, nullptr);
    // The worker enables the owner again with a message to this thread, so
    // this thread keeps dispatching until the worker is done.
    while (!worker.finished()) {
        ASSERT_TRUE(pm::testhooks::WaitForIdle());
    }
    worker.Join();
    EXPECT_TRUE(WinIsWindowEnabled(pm.owner()));
    EXPECT_TRUE(worker.endedNormally());
    EXPECT_TRUE(pm::RunningModalWindows().empty());
}

TEST(ModalLoop, IdleHookRunsOnTheModalThreadAndCanAnswer) {
    testsupport::PmTestThread pm;
    std::atomic<HWND> seenBox{NULLHANDLE};
    pm::SetModalIdleHook([&](HWND box) {
        seenBox = box;
        WinPostMsg(box, kMsgDismiss, nullptr, nullptr);
    });
    ModalWorker worker(NULLHANDLE);
    worker.Join();
    pm::SetModalIdleHook({});
    EXPECT_EQ(seenBox.load(), worker.box());
    EXPECT_TRUE(worker.endedNormally());
}

TEST(ModalLoop, QuitEndsTheLoopAndIsPostedAgainForTheOuterLoop) {
    ModalWorker worker(NULLHANDLE);
    WinPostMsg(worker.box(), WM_QUIT, nullptr, nullptr);
    worker.Join();
    EXPECT_FALSE(worker.endedNormally());
    EXPECT_TRUE(worker.quitReposted());
}

}  // namespace
