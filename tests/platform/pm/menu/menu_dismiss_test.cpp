// Leaving menu mode with real input: Esc closes one level at a time, a second
// click on the open bar item closes it, and a click outside an open menu ends
// menu mode without reaching the window under the pointer, nor does the double
// click it begins.
#include "menu_bar_fixture.h"

namespace pm::menutest {
namespace {

using MenuDismissTest = MenuBarTest;

TEST_F(MenuDismissTest, EscapeClosesTheDropDownThenLeavesMenuMode) {
    StartMenuMode();
    Key(VK_DOWN);
    ASSERT_EQ(Bar().panes.size(), 1u);

    Key(VK_ESC);
    EXPECT_TRUE(Bar().panes.empty());
    ASSERT_TRUE(Bar().tracker);
    EXPECT_EQ(Bar().tracker->SelectedId(), 100);  // back on the bar, File still highlighted
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), bar_);
    EXPECT_EQ(MenuEnds(), 0u);

    Key(VK_ESC);
    EXPECT_FALSE(Bar().tracker);
    EXPECT_EQ(MenuEnds(), 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuDismissTest, SecondClickOnTheOpenBarItemClosesIt) {
    ClickBarItem(1);
    ASSERT_EQ(Bar().panes.size(), 1u);
    HWND pane = Bar().panes[0];

    ClickBarItem(1);
    EXPECT_FALSE(Bar().tracker);
    EXPECT_FALSE(WinIsWindow(hab_, pane));
    EXPECT_EQ(MenuEnds(), 1u);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_);

    // Nothing is left half-open: the next click opens it again.
    ClickBarItem(1);
    EXPECT_EQ(Bar().panes.size(), 1u);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuDismissTest, QuickSecondClickOnTheBarItemClosesItToo) {
    // The host reports a quick second press as the double click.
    POINTL item = Center(LayoutOfWindow(Bar()).items[1]);
    for (MouseAction action : {MouseAction::kMove, MouseAction::kButtonDown, MouseAction::kButtonUp,
                               MouseAction::kDoubleClick}) {
        Mouse(bar_, item, action);
    }
    EXPECT_FALSE(Bar().tracker);
    EXPECT_TRUE(Bar().panes.empty());
    Mouse(bar_, item, MouseAction::kButtonUp);
    EXPECT_FALSE(Bar().tracker);
    EXPECT_EQ(MenuEnds(), 1u);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuDismissTest, ClickOutsideEndsMenuModeAndGoesNoFurther) {
    auto expectClickSwallowed = [&](const char* what) {
        ClickBelow();
        EXPECT_FALSE(Bar().tracker) << what;
        EXPECT_TRUE(Bar().panes.empty()) << what;
        EXPECT_TRUE(clicksBelow.empty()) << what;
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_) << what;
    };
    ClickBarItem(0);
    expectClickSwallowed("drop-down open");

    StartMenuMode();  // only the bar highlighted
    expectClickSwallowed("bar highlighted");

    HWND popup = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenuId);
    WinPopupMenu(HWND_DESKTOP, owner_, popup, 10, 290, 0, PU_KEYBOARD | PU_MOUSEBUTTON1);
    Pump();
    ClickBelow();
    EXPECT_FALSE(MenuStateOf(popup)->tracker);
    EXPECT_TRUE(clicksBelow.empty());
    WinDestroyWindow(popup);

    // Once the menu is gone, clicks reach the window again.
    ClickBelow();
    EXPECT_EQ(clicksBelow, (std::vector<ULONG>{WM_BUTTON1DOWN, WM_BUTTON1UP}));
    EXPECT_TRUE(Commands().empty());
}

struct MouseStep {
    MouseAction action;
    POINTL at;
};

constexpr POINTL kFirst{200, 100};
constexpr POINTL kFarAway{40, 40};

TEST_F(MenuDismissTest, DoubleClickOutsideGoesNoFurther) {
    struct Case {
        const char* what;
        std::vector<MouseStep> steps;
        std::vector<ULONG> reachingBelow;
    };
    const Case cases[] = {
        {"double click as PM reports it",
         {{MouseAction::kButtonDown, kFirst},
          {MouseAction::kButtonUp, kFirst},
          {MouseAction::kDoubleClick, kFirst},
          {MouseAction::kButtonUp, kFirst}},
         {}},
        {"a quick press there that the host made no double click is the user's next one",
         {{MouseAction::kButtonDown, kFirst},
          {MouseAction::kButtonUp, kFirst},
          {MouseAction::kButtonDown, {kFirst.x + 2, kFirst.y - 1}},
          {MouseAction::kButtonUp, {kFirst.x + 2, kFirst.y - 1}}},
         {WM_BUTTON1DOWN, WM_BUTTON1UP}},
        {"a third click is the user's next one",
         {{MouseAction::kButtonDown, kFirst},
          {MouseAction::kButtonUp, kFirst},
          {MouseAction::kDoubleClick, kFirst},
          {MouseAction::kButtonUp, kFirst},
          {MouseAction::kButtonDown, kFirst},
          {MouseAction::kButtonUp, kFirst}},
         {WM_BUTTON1DOWN, WM_BUTTON1UP}},
        {"a quick click elsewhere is the user's next one",
         {{MouseAction::kButtonDown, kFirst},
          {MouseAction::kButtonUp, kFirst},
          {MouseAction::kButtonDown, kFarAway},
          {MouseAction::kButtonUp, kFarAway}},
         {WM_BUTTON1DOWN, WM_BUTTON1UP}},
    };
    for (const Case& c : cases) {
        received.clear();
        clicksBelow.clear();
        ClickBarItem(0);
        ASSERT_EQ(Bar().panes.size(), 1u) << c.what;
        for (const MouseStep& step : c.steps) {
            Mouse(below_, step.at, step.action);
        }
        EXPECT_FALSE(Bar().tracker) << c.what;
        EXPECT_EQ(clicksBelow, c.reachingBelow) << c.what;
        EXPECT_EQ(MenuEnds(), 1u) << c.what;
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_) << c.what;
        EXPECT_NE(WinQueryCapture(HWND_DESKTOP), below_) << c.what;
        EXPECT_TRUE(Commands().empty()) << c.what;
        // The next case begins well after this one's double-click time.
        StopSwallowingClick(Bar());
    }
}

TEST_F(MenuDismissTest, AfterTheDoubleClickTimeAClickThereReachesTheWindow) {
    ClickBarItem(0);
    ClickBelow(kFirst);
    ASSERT_EQ(WinQueryCapture(HWND_DESKTOP), bar_);
    // The menu lets the capture go when the double-click time has passed.
    QMSG qmsg;
    while (WinQueryCapture(HWND_DESKTOP) == bar_ && WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab_, &qmsg);
    }
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);

    testhooks::DoubleClick(below_, kFirst);
    Pump();
    EXPECT_EQ(clicksBelow,
              (std::vector<ULONG>{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1UP}));
}

}  // namespace
}  // namespace pm::menutest
