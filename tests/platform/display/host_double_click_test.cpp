// Clicks from the host reach a window in PM's order: the second press of a
// double click is the double click itself (no second button-down), a third
// quick press is an ordinary press again, and clicks too slow or too far apart
// are single clicks. Input goes through Qt's window-system path, so the host's
// own double-click judgment is what is tested. PM's double-click time is the
// host's.
#include <gtest/gtest.h>

#include <os2.h>

#include <chrono>
#include <string>
#include <vector>

#include "display/host_test_input.h"
#include "message_sequence.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm/test_hooks.h"

namespace {

using display::HostClick;
using pm::testhooks::WaitForIdle;

constexpr int kClientSequence = 0;
constexpr POINTL kAt{120, 80};

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The client takes every click itself: no activation or focus messages
    // mixed into the sequence.
    if (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON3DBLCLK) {
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

enum Event { kDown, kUp, kDouble };

// The messages of `button` for the events, in order.
std::vector<ULONG> MessagesOf(int button, const std::vector<Event>& events) {
    const ULONG base = button == 1 ? WM_BUTTON1DOWN : button == 2 ? WM_BUTTON2DOWN : WM_BUTTON3DOWN;
    std::vector<ULONG> messages;
    for (Event event : events) {
        messages.push_back(base + (event == kDown ? 0 : event == kUp ? 1 : 2));
    }
    return messages;
}

std::vector<ULONG> RecordedMessages() {
    std::vector<ULONG> messages;
    for (const testsupport::RecordedMessage& r :
         testsupport::MessageLog::Instance().Sequence(kClientSequence)) {
        messages.push_back(r.msg);
    }
    testsupport::MessageLog::Instance().Clear();
    return messages;
}

class HostClickTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "DoubleClickClient", ClientProc, 0, 4);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "DoubleClickClient", "Clicks", 0,
                                    NULLHANDLE, 1, &client_);
        WinSetWindowPos(frame_, HWND_TOP, 40, 40, 320, 200,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        ASSERT_TRUE(WaitForIdle());
        // Button 2 clicks also bring WM_CONTEXTMENU, and a clicked control
        // takes the focus: neither is about the order of the clicks.
        testsupport::MessageLog::Instance().Watch(client_, kClientSequence,
                                                  {WM_CONTEXTMENU, WM_SETFOCUS});
        testsupport::MessageLog::Instance().Clear();
        limits_ = display::QueryHostDoubleClickLimits();
        ASSERT_GT(limits_.time.count(), 0);
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // A point of the client in the frame's coordinates.
    POINTL InFrame(POINTL inClient) const {
        WinMapWindowPoints(client_, frame_, &inClient, 1);
        return inClient;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    display::HostDoubleClickLimits limits_;
};

class HostDoubleClickTest : public HostClickTest, public testing::WithParamInterface<int> {};

TEST_P(HostDoubleClickTest, ClicksArriveInPmOrder) {
    const int button = GetParam();
    const POINTL at = InFrame(kAt);
    const POINTL near{at.x + limits_.distance / 2, at.y - limits_.distance / 2};
    const POINTL far{at.x + limits_.distance + 20, at.y};
    const auto quick = std::chrono::milliseconds(0);
    const auto slow = limits_.time + std::chrono::milliseconds(1);
    struct Case {
        const char* what;
        std::vector<HostClick> clicks;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"double click", {{at}, {at, quick}}, {kDown, kUp, kDouble, kUp}},
        {"double click, second press a little aside and later",
         {{at}, {near, limits_.time / 2}},
         {kDown, kUp, kDouble, kUp}},
        {"triple click", {{at}, {at, quick}, {at, quick}}, {kDown, kUp, kDouble, kUp, kDown, kUp}},
        {"four quick clicks",
         {{at}, {at, quick}, {at, quick}, {at, quick}},
         {kDown, kUp, kDouble, kUp, kDown, kUp, kDouble, kUp}},
        {"two slow clicks", {{at}, {at, slow}}, {kDown, kUp, kDown, kUp}},
        {"two quick clicks apart", {{at}, {far, quick}}, {kDown, kUp, kDown, kUp}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(display::SendHostClicks(frame_, button, c.clicks)) << c.what;
        ASSERT_TRUE(WaitForIdle()) << c.what;
        EXPECT_EQ(RecordedMessages(), MessagesOf(button, c.events)) << c.what;
    }
}

// A check box takes a double click as a second click: two clicks from the
// host leave it as it was. An extra button-down before the double click would
// make the release after it a third click.
TEST_F(HostClickTest, DoubleClickOnAnAutoCheckBoxTogglesItTwice) {
    constexpr USHORT kCheckId = 21;
    pm::controls::RegisterStandardControls();
    HWND check = WinCreateWindow(client_, WC_BUTTON, "Check", WS_VISIBLE | BS_AUTOCHECKBOX, 20, 20,
                                 120, 24, client_, HWND_TOP, kCheckId, nullptr, nullptr);
    ASSERT_TRUE(WaitForIdle());
    testsupport::MessageLog::Instance().Clear();
    const POINTL at = InFrame(POINTL{30, 32});
    ASSERT_TRUE(display::SendHostClicks(frame_, 1, {{at}, {at, std::chrono::milliseconds(0)}}));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_MESSAGES(kClientSequence, {testsupport::Notification(kCheckId, BN_CLICKED),
                                      testsupport::Notification(kCheckId, BN_CLICKED)});
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(check, BM_QUERYCHECK, nullptr, nullptr)), 0);
}

// Programs that time clicks themselves (the menu letting go of a swallowed
// click) must see the time the host judges double clicks by.
TEST_F(HostClickTest, DoubleClickTimeIsTheHostsAndFollowsItsChanges) {
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME), limits_.time.count());
    const std::chrono::milliseconds changed = limits_.time + std::chrono::milliseconds(345);
    display::SetHostDoubleClickTime(changed);
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME), changed.count());
    display::SetHostDoubleClickTime(limits_.time);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HostDoubleClickTest, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Button" + std::to_string(info.param);
                         });

}  // namespace
