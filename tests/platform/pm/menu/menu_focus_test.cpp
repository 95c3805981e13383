// Menu mode and the focus: a window outside the menu (or another program's)
// that takes the focus or the activation ends menu mode and keeps the focus;
// moving between the bar, its drop-downs and their cascades, even when the
// host activates a drop-down's own window, keeps menu mode.
#include "menu_bar_fixture.h"

#include "pm/input.h"
#include "pm/msgbox/msgbox_test_hooks.h"

#include <atomic>
#include <functional>
#include <thread>

namespace pm::menutest {
namespace {

class MenuFocusTest : public MenuBarTest {
  protected:
    void SetUp() override {
        MenuBarTest::SetUp();
        ResetMessageBoxHooks();
    }
    void TearDown() override {
        ResetMessageBoxHooks();
        MenuBarTest::TearDown();
    }

    void OpenDropDownAndCascade() {
        ClickBarItem(0);
        ASSERT_EQ(Bar().panes.size(), 1u);
        Mouse(Bar().panes[0], PaneItem(0, 2), MouseAction::kMove);
        ASSERT_EQ(Bar().panes.size(), 2u);
    }
    void ExpectMenuModeEnded(const char* what) {
        EXPECT_FALSE(Bar().tracker) << what;
        EXPECT_TRUE(Bar().panes.empty()) << what;
        EXPECT_EQ(MenuEnds(), 1u) << what;
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE) << what;
        EXPECT_TRUE(Commands().empty()) << what;
    }
    void ExpectStillInMenuMode(std::size_t panes) {
        ASSERT_TRUE(Bar().tracker);
        EXPECT_EQ(Bar().panes.size(), panes);
        EXPECT_EQ(MenuEnds(), 0u);
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), bar_);
    }
    // Dispatches this thread's messages until another thread brings `done` about.
    static void DispatchUntil(const std::function<bool()>& done) {
        while (!done()) {
            testhooks::WaitForIdle(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(MenuFocusTest, MessageBoxOfAWorkerThreadEndsMenuModeAndKeepsTheFocus) {
    OpenDropDownAndCascade();
    std::atomic<bool> boxClosed{false};
    std::thread worker([&] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        WinMessageBox(HWND_DESKTOP, owner_, "Copy failed", "Brevanto", 1, MB_OK | MB_ERROR);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        boxClosed = true;
    });
    DispatchUntil([] { return WaitForMessageBoxes(1, std::chrono::milliseconds(0)); });
    testhooks::WaitForIdle();
    HWND box = ShownMessageBoxes().at(0).hwnd;

    ExpectMenuModeEnded("box shown");
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    EXPECT_TRUE(focus == box || WinIsChild(focus, box));

    ASSERT_TRUE(AnswerShownMessageBox(box, MBID_OK));
    DispatchUntil([&] { return boxClosed.load(); });
    worker.join();
    // The owner, active again, gives the focus to the window that had it
    // before the menu, not to the menu.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_);
    EXPECT_EQ(MenuEnds(), 1u);
}

TEST_F(MenuFocusTest, AnotherWindowTakingTheFocusOrActivationEndsMenuMode) {
    HWND other = MakeWindow(HWND_DESKTOP, 3);
    struct Case {
        const char* what;
        std::function<void()> act;
        HWND focusAfter;
    };
    const Case cases[] = {
        {"WinSetFocus to another top-level window", [&] { WinSetFocus(HWND_DESKTOP, other); },
         other},
        {"WinSetActiveWindow of another top-level window",
         [&] { WinSetActiveWindow(HWND_DESKTOP, other); }, other},
        {"the host activates another top-level window",
         [&] {
             HostActivated(other);
             Pump();
         },
         other},
        {"WinSetFocus to a window beside the menu bar", [&] { WinSetFocus(HWND_DESKTOP, below_); },
         below_},
        {"the host activates another program's window",
         [&] {
             HostDeactivated(owner_);
             Pump();
         },
         NULLHANDLE},
    };
    for (const Case& c : cases) {
        WinSetFocus(HWND_DESKTOP, below_);
        received.clear();
        OpenDropDownAndCascade();
        c.act();
        ExpectMenuModeEnded(c.what);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), c.focusAfter) << c.what;
        // Coming back, the window gets the focus it had before the menu.
        WinSetActiveWindow(HWND_DESKTOP, owner_);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_) << c.what;
    }
}

PFNWP ownerProc = nullptr;
USHORT interruptedMenuId = 0;
std::function<void()> interruptMenu;

MRESULT EXPENTRY InterruptingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITMENU && SHORT1FROMMP(mp1) == interruptedMenuId) {
        interruptMenu();
    }
    return ownerProc(hwnd, msg, mp1, mp2);
}

TEST_F(MenuFocusTest, MenuModeEndedWhileTheOwnerPreparesAMenuOpensNothing) {
    struct Case {
        const char* what;
        USHORT menuId;
        std::function<void()> interrupt;
        std::function<void()> open;
    };
    auto endMenuMode = [&] { WinSendMsg(bar_, MM_ENDMENUMODE, MPFROMSHORT(TRUE), MPVOID); };
    const Case cases[] = {
        {"bar by keyboard, owner ends menu mode", FID_MENU, endMenuMode, [&] { StartMenuMode(); }},
        {"bar by mouse, owner ends menu mode", FID_MENU, endMenuMode, [&] { ClickBarItem(0); }},
        {"cascade, another window takes the focus", 103, [&] { WinSetFocus(HWND_DESKTOP, below_); },
         [&] {
             ClickBarItem(0);
             Mouse(Bar().panes[0], PaneItem(0, 2), MouseAction::kMove);  // Send to
         }},
    };
    ownerProc = WinSubclassWindow(owner_, InterruptingOwnerProc);
    for (const Case& c : cases) {
        received.clear();
        interruptedMenuId = c.menuId;
        interruptMenu = c.interrupt;
        c.open();
        ExpectMenuModeEnded(c.what);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_) << c.what;
    }
    WinSubclassWindow(owner_, ownerProc);
}

TEST_F(MenuFocusTest, WalkingBarDropDownAndCascadeKeepsMenuMode) {
    StartMenuMode();
    Key(VK_DOWN);  // File drops down
    Key(VK_UP);    // onto Send to, the last item
    Key(VK_RIGHT);
    ExpectStillInMenuMode(2);
    Key(VK_LEFT);
    Key(VK_RIGHT);
    Key(VK_RIGHT);  // past the cascade: View drops down
    ExpectStillInMenuMode(1);
    EXPECT_EQ(Bar().tracker->Levels()[0].selected, 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), bar_);
    Key(VK_ESC);
    Key(VK_ESC);

    received.clear();
    OpenDropDownAndCascade();
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kMove);
    ExpectStillInMenuMode(2);
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kButtonDown);
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kButtonUp);
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_COMMAND, kPrinterId, CMDSRC_MENU}}));
    EXPECT_EQ(MenuEnds(), 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_);
}

TEST_F(MenuFocusTest, HostActivatingTheMenusOwnWindowsKeepsMenuMode) {
    OpenDropDownAndCascade();
    for (HWND pane : std::vector<HWND>(Bar().panes)) {
        HostActivated(pane);
        Pump();
        ExpectStillInMenuMode(2);
    }
    // Keys reach the menu from the activated cascade, and the mouse chooses.
    Key(VK_LEFT);
    ExpectStillInMenuMode(1);
    Mouse(Bar().panes[0], PaneItem(0, 2), MouseAction::kMove);
    HostActivated(Bar().panes[1]);
    Pump();
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kMove);
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kButtonDown);
    Mouse(Bar().panes[1], PaneItem(1, 0), MouseAction::kButtonUp);
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_COMMAND, kPrinterId, CMDSRC_MENU}}));
    EXPECT_EQ(MenuEnds(), 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), below_);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), owner_);
}

}  // namespace
}  // namespace pm::menutest
