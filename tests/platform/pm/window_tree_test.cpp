// The window tree without a display: destruction order, window words,
// subclass chains and the focus messages.
#include <gtest/gtest.h>

#include <os2.h>

#include "dos/beep_hook.h"

#include <string>
#include <vector>

namespace {

struct Event {
    HWND hwnd;
    ULONG msg;
    ULONG mp1;
    bool operator==(const Event&) const = default;
};

std::vector<Event> events;
PFNWP previousProc = nullptr;

MRESULT EXPENTRY RecordProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_DESTROY || msg == WM_FOCUSCHANGE || msg == WM_SETFOCUS) {
        events.push_back({hwnd, msg, SHORT1FROMMP(mp2)});
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A subclass that answers one message itself and passes the rest on.
MRESULT EXPENTRY DoublingSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) {
        return MRFROMLONG(2 * LONGFROMMR(previousProc(hwnd, msg, mp1, mp2)));
    }
    return previousProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY AnswerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) {
        return MRFROMLONG(21);
    }
    return RecordProc(hwnd, msg, mp1, mp2);
}

class WindowTreeTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "TreeTest", AnswerProc, 0, 12);
        events.clear();
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    HWND Create(HWND parent, ULONG id) {
        return WinCreateWindow(parent, "TreeTest", "", WS_VISIBLE, 0, 0, 10, 10, NULLHANDLE,
                               HWND_TOP, id, nullptr, nullptr);
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
};

TEST_F(WindowTreeTest, DestroyTellsTheWindowFirstThenItsChildren) {
    HWND parent = Create(HWND_OBJECT, 1);
    HWND child = Create(parent, 2);
    HWND grandchild = Create(child, 3);
    WinDestroyWindow(parent);
    std::vector<Event> expected = {
        {parent, WM_DESTROY, 0}, {child, WM_DESTROY, 0}, {grandchild, WM_DESTROY, 0}};
    EXPECT_EQ(events, expected);
    for (HWND hwnd : {parent, child, grandchild}) {
        EXPECT_FALSE(WinIsWindow(hab_, hwnd));
    }
}

TEST_F(WindowTreeTest, WindowWordsHoldPointersAtEveryFourByteOffset) {
    HWND hwnd = Create(HWND_OBJECT, 1);
    int a = 0;
    int b = 0;
    EXPECT_TRUE(WinSetWindowPtr(hwnd, QWL_USER, &a));
    EXPECT_TRUE(WinSetWindowPtr(hwnd, 4, &b));
    EXPECT_TRUE(WinSetWindowULong(hwnd, 8, 0xCAFEF00D));
    EXPECT_EQ(WinQueryWindowPtr(hwnd, QWL_USER), &a);
    EXPECT_EQ(WinQueryWindowPtr(hwnd, 4), &b);
    EXPECT_EQ(WinQueryWindowULong(hwnd, 8), 0xCAFEF00Du);
    EXPECT_TRUE(WinSetWindowUShort(hwnd, 10, 0x1234));
    EXPECT_EQ(WinQueryWindowULong(hwnd, 8), 0x1234F00Du);
    EXPECT_FALSE(WinSetWindowULong(hwnd, 12, 1)) << "past the class's bytes";
    EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 1);
    WinDestroyWindow(hwnd);
}

TEST_F(WindowTreeTest, SubclassChainsCallThePreviousProcedure) {
    HWND hwnd = Create(HWND_OBJECT, 1);
    previousProc = WinSubclassWindow(hwnd, DoublingSubclass);
    EXPECT_EQ(previousProc, AnswerProc);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_USER, nullptr, nullptr)), 42u);
    EXPECT_EQ(WinSubclassWindow(hwnd, previousProc), DoublingSubclass);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(hwnd, WM_USER, nullptr, nullptr)), 21u);
    WinDestroyWindow(hwnd);
}

TEST_F(WindowTreeTest, FocusChangeTellsTheLoserBeforeTheGainerAndPassesUp) {
    HWND parent = Create(HWND_OBJECT, 1);
    HWND first = Create(parent, 2);
    HWND second = Create(parent, 3);
    WinSetFocus(HWND_DESKTOP, first);
    events.clear();
    WinSetFocus(HWND_DESKTOP, second);
    // The parent hears each WM_FOCUSCHANGE through its children's default processing.
    std::vector<Event> expected = {{first, WM_FOCUSCHANGE, FALSE}, {parent, WM_FOCUSCHANGE, FALSE},
                                   {first, WM_SETFOCUS, FALSE},    {second, WM_FOCUSCHANGE, TRUE},
                                   {parent, WM_FOCUSCHANGE, TRUE}, {second, WM_SETFOCUS, TRUE}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), second);
    WinDestroyWindow(parent);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(WindowTreeTest, ZOrderAndIdsAreFoundThroughTheTree) {
    HWND parent = Create(HWND_OBJECT, 1);
    HWND a = Create(parent, 10);
    HWND b = Create(parent, 20);
    EXPECT_EQ(WinQueryWindow(parent, QW_TOP), b);
    EXPECT_EQ(WinQueryWindow(b, QW_NEXT), a);
    WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    EXPECT_EQ(WinQueryWindow(parent, QW_TOP), a);
    EXPECT_EQ(WinWindowFromID(parent, 20), b);
    EXPECT_EQ(WinQueryWindow(a, QW_PARENT), parent);
    WinDestroyWindow(parent);
}

TEST_F(WindowTreeTest, AlarmsBeepWithPitchesThatTellThemApart) {
    dos::ClearRecordedBeeps();
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_NOTE));
    auto beeps = dos::RecordedBeeps();
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_NE(beeps[0].frequency, beeps[1].frequency);
}

int paints = 0;

// Paints, and asks for one more paint the first time.
MRESULT EXPENTRY RepaintOnceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL rect;
        WinEndPaint(WinBeginPaint(hwnd, NULLHANDLE, &rect));
        if (++paints == 1) {
            WinInvalidateRect(hwnd, nullptr, FALSE);
        }
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Never validates: counts and returns.
MRESULT EXPENTRY LazyPaintProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        ++paints;
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

int PaintsUntilQuiet(HAB hab, PFNWP proc) {
    paints = 0;
    WinRegisterClass(hab, "PaintCount", proc, 0, 4);
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "PaintCount", "", WS_VISIBLE, 0, 0, 20, 20,
                                NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE) && paints < 10) {
        WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyWindow(hwnd);
    return paints;
}

TEST_F(WindowTreeTest, InvalidatingWhilePaintingPaintsAgainAndNotPaintingStops) {
    EXPECT_EQ(PaintsUntilQuiet(hab_, RepaintOnceProc), 2);
    EXPECT_EQ(PaintsUntilQuiet(hab_, LazyPaintProc), 1);
}

}  // namespace
