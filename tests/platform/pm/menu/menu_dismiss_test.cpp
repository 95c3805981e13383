// Leaving menu mode with real input: Esc closes one level at a time, a second
// click on the open bar item closes it, and a click outside an open menu ends
// menu mode without reaching the window under the pointer.
#include "pm_thread_fixture.h"

#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"
#include "pm/test_hooks.h"

#include <algorithm>

namespace pm::menutest {
namespace {

constexpr ULONG kMenuId = 7200;

std::vector<ULONG> clicksBelow;

MRESULT EXPENTRY ClickTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP || msg == WM_BUTTON2DOWN ||
        msg == WM_BUTTON2UP) {
        clicksBelow.push_back(msg);
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

POINTL Center(const RECTL& r) {
    return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
}

class MenuDismissTest : public PmThreadTest {
  protected:
    void SetUp() override {
        PmThreadTest::SetUp();
        RegisterMenuResource(
            NULLHANDLE, kMenuId,
            {{Submenu(100, "~File", {MenuItem(101, "~Copy"), MenuItem(102, "~Move")}),
              Submenu(200, "~View", {MenuItem(201, "~Icons")})}});
        RegisterMenuClass(hab_);
        WinRegisterClass(hab_, "MenuClickTarget", ClickTargetProc, 0, 0);
        owner_ = MakeWindow(HWND_DESKTOP, 1);
        below_ = WinCreateWindow(owner_, "MenuClickTarget", "", WS_VISIBLE, 0, 0, 400, 250, owner_,
                                 HWND_TOP, 2, nullptr, nullptr);
        MenuCreateData data{FindMenuResource(NULLHANDLE, kMenuId), NULLHANDLE, 0};
        bar_ = WinCreateWindow(owner_, WC_MENU, "", MS_ACTIONBAR | WS_VISIBLE, 0, 276, 400, 24,
                               owner_, HWND_TOP, FID_MENU, &data, nullptr);
        ASSERT_NE(bar_, NULLHANDLE);
        WinSetFocus(HWND_DESKTOP, below_);
        clicksBelow.clear();
    }

    MenuWindowState& Bar() { return *MenuStateOf(bar_); }
    // What F10 does for a frame: the bar's first item highlighted.
    void StartMenuMode() { WinSendMsg(bar_, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), MPVOID); }
    void Key(USHORT vk) {
        testhooks::PressKey(vk);
        Pump();
    }
    // Each step handled before the next arrives, as a user's click is: input
    // goes to the window with the capture at the time it comes in.
    void Click(HWND hwnd, POINTL point) {
        for (MouseAction action :
             {MouseAction::kMove, MouseAction::kButtonDown, MouseAction::kButtonUp}) {
            testhooks::InjectMouse(hwnd, point, action);
            Pump();
        }
    }
    void ClickBarItem(std::size_t position) {
        Click(bar_, Center(LayoutOfWindow(Bar()).items[position]));
    }
    void ClickBelow() { Click(below_, {200, 100}); }
    std::size_t MenuEnds() const {
        return static_cast<std::size_t>(
            std::count_if(received.begin(), received.end(),
                          [](const Received& r) { return r.msg == WM_MENUEND; }));
    }

    HWND owner_ = NULLHANDLE;
    HWND below_ = NULLHANDLE;
    HWND bar_ = NULLHANDLE;
};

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

TEST_F(MenuDismissTest, ClickOutsideEndsMenuModeAndGoesNoFurther) {
    auto expectClickSwallowed = [&](const char* what) {
        ClickBelow();
        EXPECT_FALSE(Bar().tracker) << what;
        EXPECT_TRUE(Bar().panes.empty()) << what;
        EXPECT_TRUE(clicksBelow.empty()) << what;
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE) << what;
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

}  // namespace
}  // namespace pm::menutest
