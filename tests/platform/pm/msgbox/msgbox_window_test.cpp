// Message boxes as windows: answered through the hooks, their title, text,
// buttons, default button and id, centred on the owner, and modal on a worker
// thread while the owner's thread keeps dispatching.
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

#include <gtest/gtest.h>

#include <os2.h>

#include <atomic>
#include <functional>
#include <thread>

namespace pm {
namespace {

constexpr ULONG kPing = WM_USER + 7;
std::atomic<int> pings{0};

MRESULT EXPENTRY OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == kPing) {
        ++pings;
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class MessageBoxWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "MessageBoxOwner", OwnerProc, 0, 0);
        owner_ = WinCreateWindow(HWND_DESKTOP, "MessageBoxOwner", "", WS_VISIBLE, 100, 100, 600,
                                 400, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        pings = 0;
    }
    void TearDown() override {
        if (worker_.joinable()) {
            worker_.join();
        }
        WinDestroyWindow(owner_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // Shows a box on a worker thread with a queue of its own.
    void ShowOnWorker(const char* text, const char* title, ULONG id, ULONG style) {
        worker_ = std::thread([=, this] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            workerAnswer_ = WinMessageBox(HWND_DESKTOP, owner_, text, title, id, style);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
        });
        DispatchUntil([] { return WaitForMessageBoxes(1, std::chrono::milliseconds(0)); });
    }

    // Dispatches this thread's messages until `done`, which another thread
    // brings about.
    void DispatchUntil(const std::function<bool()>& done) {
        while (!done()) {
            testhooks::WaitForIdle(std::chrono::milliseconds(20));
        }
    }

    // Keeps this thread dispatching until the worker's box is answered.
    ULONG FinishWorker() {
        DispatchUntil([] { return WaitForAnsweredMessageBoxes(1, std::chrono::milliseconds(0)); });
        worker_.join();
        return workerAnswer_;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND owner_ = NULLHANDLE;
    std::thread worker_;
    std::atomic<ULONG> workerAnswer_{0};
    ScopedMessageBoxAnswers answers_;
};

TEST_F(MessageBoxWindowTest, QueuedAnswersAndTheRecord) {
    AnswerNextMessageBox(MessageBoxTitled("Please Wait!"), MBID_OK);
    AnswerNextMessageBox(MessageBoxWithId(508), MBID_YES);
    const char* text = "Can't find Brevanto.hlp\nHelp not available";
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner_, text, "ERROR!", 508, MB_YESNO | MB_ERROR),
              MBID_YES);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner_, "busy", "Please Wait!", 508, MB_OK), MBID_OK);
    // Nothing queued for this one: answered as unexpected, not left hanging.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, owner_, "third", "Other", 9, MB_OKCANCEL), MBID_CANCEL);

    std::vector<MessageBoxRecord> shown = ShownMessageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "ERROR!");
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].style, MB_YESNO | MB_ERROR);
    EXPECT_EQ(shown[0].id, 508u);
    EXPECT_EQ(shown[0].owner, owner_);
    EXPECT_EQ(shown[0].answer, MBID_YES);
    EXPECT_TRUE(shown[0].expected);
    EXPECT_EQ(shown[1].answer, MBID_OK);
    EXPECT_FALSE(shown[2].expected);
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
}

TEST_F(MessageBoxWindowTest, AThreadWithoutAQueueGetsAnError) {
    ULONG answer = 0;
    std::thread([&] {
        answer = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "text", "No queue", 1, MB_OK);
    }).join();
    EXPECT_EQ(answer, MBID_ERROR);
    EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(MessageBoxWindowTest, LookOfAnOpenBoxOnAWorkerThread) {
    AnswerUnexpectedMessageBoxes(std::nullopt);
    ShowOnWorker("First line\nSecond line", "Question", 77, MB_OKCANCEL | MB_DEFBUTTON2 | MB_QUERY);
    HWND box = ShownMessageBoxes().at(0).hwnd;
    ASSERT_NE(box, NULLHANDLE);

    // The owner's thread keeps dispatching while the box is up.
    WinPostMsg(owner_, kPing, MPVOID, MPVOID);
    QMSG qmsg;
    while (pings == 0 && WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab_, &qmsg);
    }
    EXPECT_EQ(pings, 1);

    EXPECT_EQ(testhooks::WindowText(box), "Question");
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 77);
    DispatchUntil([this] { return !WinIsWindowEnabled(owner_); });
    HWND ok = WinWindowFromID(box, MBID_OK);
    HWND cancel = WinWindowFromID(box, MBID_CANCEL);
    ASSERT_NE(ok, NULLHANDLE);
    ASSERT_NE(cancel, NULLHANDLE);
    EXPECT_EQ(testhooks::WindowText(ok), "OK");
    EXPECT_TRUE(WinQueryWindowULong(cancel, QWL_STYLE) & BS_DEFAULT);
    EXPECT_FALSE(WinQueryWindowULong(ok, QWL_STYLE) & BS_DEFAULT);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), cancel);

    SWP boxPos{};
    SWP ownerPos{};
    WinQueryWindowPos(box, &boxPos);
    WinQueryWindowPos(owner_, &ownerPos);
    EXPECT_NEAR(boxPos.x + boxPos.cx / 2, ownerPos.x + ownerPos.cx / 2, 1);
    EXPECT_NEAR(boxPos.y + boxPos.cy / 2, ownerPos.y + ownerPos.cy / 2, 1);
    EXPECT_GT(boxPos.cx, 0);

    EXPECT_TRUE(AnswerShownMessageBox(box, MBID_OK));
    EXPECT_EQ(FinishWorker(), MBID_OK);
    EXPECT_TRUE(WinIsWindowEnabled(owner_));
    EXPECT_FALSE(AnswerShownMessageBox(box, MBID_OK));
}

TEST_F(MessageBoxWindowTest, KeysAnswerAsTheButtonsSay) {
    AnswerUnexpectedMessageBoxes(std::nullopt);
    struct Case {
        ULONG style;
        USHORT flags;
        USHORT ch;
        USHORT vk;
        ULONG answer;
    } cases[] = {
        {MB_OKCANCEL, KC_VIRTUALKEY, 0, VK_ESC, MBID_CANCEL},
        {MB_OK, KC_VIRTUALKEY, 0, VK_ESC, MBID_OK},
        {MB_YESNO | MB_DEFBUTTON2, KC_VIRTUALKEY | KC_CHAR, '\r', VK_NEWLINE, MBID_NO},
        {MB_YESNO, KC_CHAR, 'y', 0, MBID_YES},
    };
    for (const Case& c : cases) {
        ResetMessageBoxHooks();
        ShowOnWorker("text", "Keys", 1, c.style);
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        WinPostMsg(focus, WM_CHAR, MPFROMSH2CH(c.flags, 1, 0), MPFROM2SHORT(c.ch, c.vk));
        EXPECT_EQ(FinishWorker(), c.answer) << std::hex << c.style;
    }
}

}  // namespace
}  // namespace pm
