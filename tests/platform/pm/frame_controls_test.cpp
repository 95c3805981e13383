// Frames with added frame controls, push buttons and statics driven by
// synthetic input, and the messages their owners receive.
#include <gtest/gtest.h>

#include <os2.h>

#include <vector>

#include "pm/test_hooks.h"

namespace {

using pm::testhooks::CenterOf;
using pm::testhooks::Click;
using pm::testhooks::InjectMouse;
using pm::testhooks::WaitForIdle;

constexpr LONG kLineHeight = 17;
constexpr ULONG kLineId = 598;

struct Received {
    ULONG msg;
    ULONG mp1;
    bool operator==(const Received&) const = default;
};

std::vector<Received> clientLog;
PFNWP previousFrameProc = nullptr;
HWND statusLine = NULLHANDLE;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND || msg == WM_CONTROLPOINTER) {
        clientLog.push_back({msg, SHORT1FROMMP(mp1)});
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Adds one status line under the client, as a frame subclass does.
MRESULT EXPENTRY StatusFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_QUERYFRAMECTLCOUNT) {
        return MRFROMLONG(LONGFROMMR(previousFrameProc(hwnd, msg, mp1, mp2)) + 1);
    }
    if (msg == WM_FORMATFRAME) {
        auto* swps = static_cast<PSWP>(mp1);
        ULONG count = LONGFROMMR(previousFrameProc(hwnd, msg, mp1, mp2));
        HWND client = WinWindowFromID(hwnd, FID_CLIENT);
        for (ULONG i = 0; i < count; ++i) {
            if (swps[i].hwnd == client) {
                swps[count] = swps[i];
                swps[count].hwnd = statusLine;
                swps[count].cy = kLineHeight;
                swps[i].cy -= kLineHeight;
                swps[i].y += kLineHeight;
            }
        }
        return MRFROMLONG(count + 1);
    }
    return previousFrameProc(hwnd, msg, mp1, mp2);
}

class FrameTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "FrameTestClient", ClientProc, CS_SIZEREDRAW, 4);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "FrameTestClient", "Frame test", 0,
                                    NULLHANDLE, 1000, &client_);
        WinSetWindowPos(frame_, NULLHANDLE, 50, 50, 300, 200, SWP_MOVE | SWP_SIZE);
        clientLog.clear();
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    static SWP PosOf(HWND hwnd) {
        SWP swp{};
        WinQueryWindowPos(hwnd, &swp);
        return swp;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
};

TEST_F(FrameTest, ClientFillsTheFrameAndAnAddedControlTakesTheBottomStrip) {
    EXPECT_EQ(WinWindowFromID(frame_, FID_CLIENT), client_);
    SWP client = PosOf(client_);
    EXPECT_EQ(client.cx, 300);
    EXPECT_EQ(client.cy, 200);

    statusLine = WinCreateWindow(frame_, WC_STATIC, " yy ", WS_VISIBLE | SS_TEXT | DT_VCENTER, 0, 0,
                                 0, 0, client_, HWND_BOTTOM, kLineId, nullptr, nullptr);
    previousFrameProc = WinSubclassWindow(frame_, StatusFrameProc);
    WinSendMsg(frame_, WM_UPDATEFRAME, nullptr, nullptr);

    SWP line = PosOf(statusLine);
    client = PosOf(client_);
    EXPECT_EQ(line.y, 0);
    EXPECT_EQ(line.cy, kLineHeight);
    EXPECT_EQ(line.cx, 300);
    EXPECT_EQ(client.y, kLineHeight);
    EXPECT_EQ(client.cy, 200 - kLineHeight);

    // A resize formats again through the subclass.
    WinSetWindowPos(frame_, NULLHANDLE, 0, 0, 400, 100, SWP_SIZE);
    EXPECT_EQ(PosOf(statusLine).cx, 400);
    EXPECT_EQ(PosOf(client_).cy, 100 - kLineHeight);
}

TEST_F(FrameTest, ButtonClickPostsCommandAndHoverAsksOwnerForPointer) {
    WinShowWindow(frame_, TRUE);
    HWND button = WinCreateWindow(client_, WC_BUTTON, "~Go", WS_VISIBLE | BS_NOPOINTERFOCUS, 10, 10,
                                  80, 30, client_, HWND_TOP, 101, nullptr, nullptr);
    Click(button, CenterOf(button));
    ASSERT_TRUE(WaitForIdle());
    std::vector<Received> expected = {{WM_CONTROLPOINTER, 101}, {WM_COMMAND, 101}};
    EXPECT_EQ(clientLog, expected);
    EXPECT_NE(WinQueryFocus(HWND_DESKTOP), button) << "BS_NOPOINTERFOCUS takes no focus";
}

TEST_F(FrameTest, ReleaseOutsideTheButtonCancelsTheClick) {
    WinShowWindow(frame_, TRUE);
    HWND button = WinCreateWindow(client_, WC_BUTTON, "Go", WS_VISIBLE, 10, 10, 80, 30, client_,
                                  HWND_TOP, 102, nullptr, nullptr);
    InjectMouse(button, CenterOf(button), pm::MouseAction::kButtonDown, 1);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), button);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), button);
    InjectMouse(button, POINTL{200, 150}, pm::MouseAction::kButtonUp, 1);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    for (const Received& r : clientLog) {
        EXPECT_NE(r.msg, WM_COMMAND);
    }
}

TEST_F(FrameTest, CloseFromTheSystemCommandReachesTheClientAndEndsTheLoop) {
    WinPostMsg(frame_, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    QMSG qmsg;
    int dispatched = 0;
    while (WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab_, &qmsg);
        ASSERT_LT(++dispatched, 100);
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

TEST_F(FrameTest, HostCloseButtonClosesThroughTheClient) {
    pm::HostCloseRequested(frame_);
    QMSG qmsg;
    int dispatched = 0;
    while (WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab_, &qmsg);
        ASSERT_LT(++dispatched, 100);
    }
    EXPECT_EQ(qmsg.msg, WM_QUIT);
}

}  // namespace
