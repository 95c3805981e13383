// Host input turned into PM messages, without a display: which window gets the
// mouse (capture, window under the pointer, never a disabled one), button-2
// drags and clicks, keys to the focus window with F1 as WM_HELP, and key
// messages passed up to the owner.
#include <gtest/gtest.h>

#include <os2.h>

#include "message_sequence.h"
#include "pm/test_hooks.h"
#include "pm_test_window.h"

namespace {

using pm::MouseAction;
using pm::testhooks::InjectMouse;
using testsupport::MessageLog;

constexpr int kChild = 1;
constexpr int kOther = 2;
constexpr int kOwner = 3;

MRESULT EXPENTRY PlainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class InputTest : public testing::Test {
  protected:
    void SetUp() override {
        WinRegisterClass(pm_.hab(), "InputTestChild", PlainProc, 0, 4);
        child_ = Create(10, 10, 100, 50, 11);
        other_ = Create(150, 10, 100, 50, 12);
        MessageLog::Instance().Watch(child_, kChild, {WM_BUTTON1UP, WM_BUTTON2UP});
        MessageLog::Instance().Watch(other_, kOther, {WM_BUTTON1UP, WM_BUTTON2UP});
        MessageLog::Instance().Watch(pm_.owner(), kOwner);
        MessageLog::Instance().Clear();
    }
    HWND Create(LONG x, LONG y, LONG cx, LONG cy, ULONG id) {
        return WinCreateWindow(pm_.owner(), "InputTestChild", "", WS_VISIBLE, x, y, cx, cy,
                               pm_.owner(), HWND_TOP, id, nullptr, nullptr);
    }

    testsupport::PmTestThread pm_;
    HWND child_ = NULLHANDLE;
    HWND other_ = NULLHANDLE;
};

TEST_F(InputTest, ButtonGoesToTheWindowUnderThePointerInItsCoordinates) {
    InjectMouse(child_, POINTL{5, 7}, MouseAction::kButtonDown, 1);
    pm_.Pump();
    auto seen = MessageLog::Instance().Sequence(kChild);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msg, WM_BUTTON1DOWN);
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(seen[0].mp1)), 5);
    EXPECT_EQ(SHORT2FROMMP(MPFROMLONG(seen[0].mp1)), 7);
    EXPECT_TRUE(MessageLog::Instance().Sequence(kOther).empty());
}

TEST_F(InputTest, CaptureTakesTheMouseWhereverThePointerIs) {
    WinSetCapture(HWND_DESKTOP, child_);
    InjectMouse(other_, POINTL{5, 5}, MouseAction::kButtonDown, 1);
    pm_.Pump();
    EXPECT_MESSAGES(kChild, {{WM_BUTTON1DOWN}});
    EXPECT_TRUE(MessageLog::Instance().Sequence(kOther).empty());
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
}

TEST_F(InputTest, DisabledWindowGetsNoMouseInput) {
    WinEnableWindow(child_, FALSE);
    MessageLog::Instance().Clear();
    InjectMouse(child_, POINTL{5, 5}, MouseAction::kButtonDown, 1);
    pm_.Pump();
    EXPECT_TRUE(MessageLog::Instance().Sequence(kChild).empty());
}

TEST_F(InputTest, Button2DragBeginsADragAndAClickAsksForAContextMenu) {
    pm::testhooks::Drag(child_, POINTL{5, 5}, POINTL{40, 30});
    pm_.Pump();
    EXPECT_MESSAGES(kChild, {{WM_BUTTON2DOWN}, {WM_BEGINDRAG}});
    pm::testhooks::Click(child_, POINTL{5, 5}, 2);
    pm_.Pump();
    EXPECT_MESSAGES(kChild, {{WM_BUTTON2DOWN}, {WM_CONTEXTMENU}});
}

// The second press of a quick pair is a double click; the button held and the
// pointer moved still make a drag, and a release in place still a click.
TEST_F(InputTest, Button2PressThatMadeADoubleClickStillDragsOrClicks) {
    const POINTL at{5, 5};
    pm::testhooks::Click(child_, at, 2);
    InjectMouse(child_, at, MouseAction::kDoubleClick, 2);
    InjectMouse(child_, POINTL{40, 30}, MouseAction::kMove, 0);
    InjectMouse(child_, POINTL{40, 30}, MouseAction::kButtonUp, 2);
    pm_.Pump();
    auto seen = MessageLog::Instance().Sequence(kChild);
    EXPECT_MESSAGES(kChild,
                    {{WM_BUTTON2DOWN}, {WM_CONTEXTMENU}, {WM_BUTTON2DBLCLK}, {WM_BEGINDRAG}});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(SHORT1FROMMP(MPFROMLONG(seen[3].mp1)), at.x) << "the drag starts at the press";
    EXPECT_EQ(SHORT2FROMMP(MPFROMLONG(seen[3].mp1)), at.y);

    pm::testhooks::Click(child_, at, 2);
    InjectMouse(child_, at, MouseAction::kDoubleClick, 2);
    InjectMouse(child_, at, MouseAction::kButtonUp, 2);
    pm_.Pump();
    EXPECT_MESSAGES(kChild,
                    {{WM_BUTTON2DOWN}, {WM_CONTEXTMENU}, {WM_BUTTON2DBLCLK}, {WM_CONTEXTMENU}});
}

TEST_F(InputTest, DoubleClickArrivesAsButton1DblClk) {
    pm::testhooks::DoubleClick(child_, POINTL{5, 5});
    pm_.Pump();
    EXPECT_MESSAGES(kChild, {{WM_BUTTON1DOWN}, {WM_BUTTON1DBLCLK}});
}

TEST_F(InputTest, KeysGoToTheFocusAndUnhandledOnesPassToTheOwner) {
    WinSetFocus(HWND_DESKTOP, child_);
    MessageLog::Instance().Clear();
    pm::testhooks::PressKey(0, 'a');
    pm_.Pump();
    EXPECT_EQ(MessageLog::Instance().Sequence(kOwner).size(), 2u) << "down and up, passed up";
    EXPECT_MESSAGES(kChild, {{WM_CHAR}, {WM_CHAR}});
}

TEST_F(InputTest, F1BecomesHelpForTheFocusWindow) {
    WinSetFocus(HWND_DESKTOP, child_);
    MessageLog::Instance().Clear();
    pm::testhooks::PressKey(VK_F1);
    pm_.Pump();
    // The key-down is help; the key-up stays a key.
    EXPECT_MESSAGES(kChild, {{WM_HELP}, {WM_CHAR}});
}

}  // namespace
