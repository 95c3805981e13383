// The menu control as a window: item messages, menu mode from the keyboard
// and the mouse, and what reaches the owner.
#include "pm_thread_fixture.h"

#include "pm/accel/accel_resource.h"
#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"

namespace pm::menutest {
namespace {

constexpr ULONG kMenuId = 7100;

void RegisterSampleMenu() {
    RegisterMenuResource(
        NULLHANDLE, kMenuId,
        {{Submenu(100, "~File",
                  {MenuItem(101, "~Copy\tCtrl+C"), MenuItem(102, "~Move\tCtrl+M", MIA_DISABLED),
                   MenuSeparator(), MenuItem(103, "Mar~k All", MIA_CHECKED),
                   SysCommandItem(SC_CLOSE, "~Quit\tAlt+F4")}),
          Submenu(200, "~View", {MenuItem(201, " ~Icons"), MenuItem(202, " ~Names")})}});
}

class MenuWindowTest : public PmThreadTest {
  protected:
    void SetUp() override {
        PmThreadTest::SetUp();
        RegisterSampleMenu();
        owner_ = MakeWindow(HWND_DESKTOP, 1);
    }

    void Key(HWND menu, USHORT vk) {
        WinSendMsg(menu, WM_CHAR, KeyFlags(KC_VIRTUALKEY), VirtualKey(vk));
        Pump();
    }
    void Type(HWND menu, char ch) {
        WinSendMsg(menu, WM_CHAR, KeyFlags(KC_CHAR), Character(static_cast<UCHAR>(ch)));
        Pump();
    }
    HWND PopUp(HWND menu) {
        EXPECT_TRUE(WinPopupMenu(HWND_DESKTOP, owner_, menu, 50, 50, 0,
                                 PU_KEYBOARD | PU_MOUSEBUTTON1 | PU_HCONSTRAIN | PU_VCONSTRAIN));
        Pump();
        return menu;
    }

    HWND owner_ = NULLHANDLE;
};

TEST_F(MenuWindowTest, ItemMessages) {
    EXPECT_EQ(WinLoadMenu(owner_, NULLHANDLE, 9999), NULLHANDLE);
    HWND menu = WinLoadMenu(owner_, NULLHANDLE, kMenuId);
    ASSERT_NE(menu, NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(owner_, FID_MENU), menu);
    EXPECT_FALSE(WinIsWindowVisible(menu));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMCOUNT, MPVOID, MPVOID)), 2);

    auto attr = [&](USHORT id, USHORT include, USHORT mask) {
        return SHORT1FROMMR(
            WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, include), MPFROMSHORT(mask)));
    };
    EXPECT_EQ(attr(103, TRUE, MIA_CHECKED), MIA_CHECKED);
    EXPECT_EQ(attr(103, FALSE, MIA_CHECKED), 0);
    EXPECT_TRUE(
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(103, TRUE), MPFROM2SHORT(MIA_CHECKED, 0)));
    EXPECT_EQ(attr(103, TRUE, MIA_CHECKED), 0);
    EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(201, TRUE),
                           MPFROM2SHORT(MIA_CHECKED | MIA_DISABLED, MIA_CHECKED | MIA_DISABLED)));
    EXPECT_EQ(attr(201, TRUE, 0xFFFF), MIA_CHECKED | MIA_DISABLED);
    EXPECT_FALSE(
        WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(201, FALSE), MPFROM2SHORT(MIA_CHECKED, 0)));
    EXPECT_FALSE(WinSendMsg(menu, MM_ISITEMVALID, MPFROM2SHORT(201, TRUE), MPVOID));
    EXPECT_TRUE(WinSendMsg(menu, MM_ISITEMVALID, MPFROM2SHORT(202, TRUE), MPVOID));

    EXPECT_TRUE(
        WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(101), MPFROMP("Editor          ~1\tAlt+1")));
    char text[64] = {};
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(101, sizeof text),
                                      MPFROMP(text))),
              24);
    EXPECT_STREQ(text, "Editor          ~1\tAlt+1");
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(101, 7), MPFROMP(text))),
              6);
    EXPECT_STREQ(text, "Editor");
    EXPECT_FALSE(WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(999), MPFROMP("x")));

    MENUITEM item{MIT_END, MIS_TEXT, 0, 300, NULLHANDLE, 0};
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("~Help"))), 2);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(102, TRUE), MPVOID)), 3);
    EXPECT_FALSE(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(102, TRUE), MPFROMP(&item)));
}

TEST_F(MenuWindowTest, PopupKeyboardChoosesAndEnds) {
    HWND menu = PopUp(WinLoadMenu(owner_, NULLHANDLE, kMenuId));
    MenuWindowState* state = MenuStateOf(menu);
    ASSERT_EQ(state->panes.size(), 1u);
    HWND pane = state->panes[0];
    EXPECT_TRUE(WinIsWindowVisible(pane));
    EXPECT_EQ(WinQueryWindow(pane, QW_PARENT), HWND_DESKTOP);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), menu);

    Type(menu, 'F');  // opens File in a second pane
    EXPECT_EQ(state->panes.size(), 2u);
    Type(menu, 'm');     // disabled: highlighted, not chosen
    Key(menu, VK_DOWN);  // skips the separator onto "Mark All"
    Key(menu, VK_NEWLINE);

    std::vector<Received> expected = {
        {owner_, WM_INITMENU, FID_MENU, 0},
        {owner_, WM_INITMENU, 100, 0},
        {owner_, WM_MENUEND, FID_MENU, 0},
        {owner_, WM_COMMAND, 103, CMDSRC_MENU},
    };
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(state->panes.empty());
    EXPECT_FALSE(WinIsWindow(hab_, pane));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(MenuWindowTest, SystemCommandItemAndEscape) {
    HWND menu = PopUp(WinLoadMenu(owner_, NULLHANDLE, kMenuId));
    Type(menu, 'f');
    Type(menu, 'q');
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_SYSCOMMAND, SC_CLOSE, CMDSRC_MENU}}));

    received.clear();
    PopUp(menu);
    Type(menu, 'v');
    Key(menu, VK_ESC);  // closes View only
    EXPECT_EQ(MenuStateOf(menu)->panes.size(), 1u);
    Key(menu, VK_ESC);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(received.back().msg, WM_MENUEND);
    EXPECT_TRUE(MenuStateOf(menu)->panes.empty());

    // Deleting the open submenu's item ends menu mode rather than leave a
    // pane showing items that are gone.
    PopUp(menu);
    Type(menu, 'f');
    ASSERT_EQ(MenuStateOf(menu)->panes.size(), 2u);
    WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(100, FALSE), MPVOID);
    EXPECT_TRUE(MenuStateOf(menu)->panes.empty());
    EXPECT_FALSE(MenuStateOf(menu)->tracker);
    Type(menu, 'v');
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuWindowTest, PopupKeptOnScreenWhenAsked) {
    LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    ASSERT_GT(screenCx, 0);
    HWND menu = WinLoadMenu(owner_, NULLHANDLE, kMenuId);
    auto paneAt = [&](LONG x, LONG y, ULONG flags, LONG item = 0) {
        WinPopupMenu(HWND_DESKTOP, owner_, menu, x, y, item, PU_KEYBOARD | flags);
        SWP swp{};
        WinQueryWindowPos(MenuStateOf(menu)->panes.at(0), &swp);
        WinSendMsg(menu, MM_ENDMENUMODE, MPVOID, MPVOID);
        return swp;
    };
    SWP kept = paneAt(screenCx - 5, -40, PU_HCONSTRAIN | PU_VCONSTRAIN);
    EXPECT_EQ(kept.x + kept.cx, screenCx);
    EXPECT_EQ(kept.y, 0);
    SWP free = paneAt(screenCx - 5, -40, 0);
    EXPECT_EQ(free.x, screenCx - 5);
    EXPECT_EQ(free.y, -40);
    SWP aboveTop = paneAt(30, screenCy + 10, PU_HCONSTRAIN | PU_VCONSTRAIN);
    EXPECT_EQ(aboveTop.y + aboveTop.cy, screenCy);
    SWP inside = paneAt(30, 40, PU_HCONSTRAIN | PU_VCONSTRAIN);
    EXPECT_EQ(inside.x, 30);
    EXPECT_EQ(inside.y, 40);
    // With PU_POSITIONONITEM the chosen item comes to lie under the point.
    SWP onItem = paneAt(300, 300, PU_POSITIONONITEM, 200);
    EXPECT_LT(onItem.x, 300);
    EXPECT_LT(onItem.y, 300);
    EXPECT_GT(onItem.y + onItem.cy / 2, 300);  // the second, lower item lies under it
}

TEST_F(MenuWindowTest, MenuKeptUnderTheObjectWindowPopsUpForItsOwner) {
    HWND menu = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenuId);
    ASSERT_NE(menu, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(menu, QW_OWNER), NULLHANDLE);
    PopUp(menu);
    EXPECT_EQ(WinQueryWindow(menu, QW_OWNER), owner_);
    Type(menu, 'v');
    Type(menu, 'i');
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_COMMAND, 201, CMDSRC_MENU}}));
    WinDestroyWindow(menu);
}

TEST_F(MenuWindowTest, CommandsOfAFramesMenuGoToItsClient) {
    HWND frameLike = MakeWindow(HWND_DESKTOP, 2);
    HWND client = MakeWindow(frameLike, FID_CLIENT);
    HWND menu = WinLoadMenu(frameLike, NULLHANDLE, kMenuId);
    WinPopupMenu(HWND_DESKTOP, NULLHANDLE, menu, 0, 0, 0, PU_KEYBOARD);
    Type(menu, 'v');
    Type(menu, 'n');
    EXPECT_EQ(Commands(), (std::vector<Received>{{client, WM_COMMAND, 202, CMDSRC_MENU}}));
}

TEST_F(MenuWindowTest, BarWithKeyboardAndMouse) {
    RegisterMenuClass(hab_);
    MenuCreateData data{FindMenuResource(NULLHANDLE, kMenuId), NULLHANDLE, 0};
    HWND bar = WinCreateWindow(owner_, WC_MENU, "", MS_ACTIONBAR | WS_VISIBLE, 0, 276, 400, 24,
                               owner_, HWND_TOP, FID_MENU, &data, nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    MenuWindowState* state = MenuStateOf(bar);

    WinSendMsg(bar, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), MPVOID);
    EXPECT_TRUE(state->panes.empty());  // the bar item is highlighted, nothing dropped down
    Key(bar, VK_RIGHT);
    Key(bar, VK_DOWN);
    ASSERT_EQ(state->panes.size(), 1u);
    Key(bar, VK_LEFT);  // the drop-down follows to File
    Key(bar, VK_NEWLINE);
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_COMMAND, 101, CMDSRC_MENU}}));

    received.clear();
    MenuLayout barLayout = LayoutOfWindow(*state);
    RECTL view = barLayout.items[1];
    WinSendMsg(bar, WM_BUTTON1DOWN,
               MPFROM2SHORT(static_cast<USHORT>((view.xLeft + view.xRight) / 2), 10), MPVOID);
    ASSERT_EQ(state->panes.size(), 1u);
    HWND pane = state->panes[0];
    MenuLayout paneLayout = LayoutOfWindow(*MenuStateOf(pane));
    RECTL names = paneLayout.items[1];
    MPARAM at = MPFROM2SHORT(static_cast<USHORT>((names.xLeft + names.xRight) / 2),
                             static_cast<USHORT>((names.yBottom + names.yTop) / 2));
    WinSendMsg(pane, WM_MOUSEMOVE, at, MPVOID);
    WinSendMsg(pane, WM_BUTTON1UP, at, MPVOID);
    Pump();
    EXPECT_EQ(Commands(), (std::vector<Received>{{owner_, WM_COMMAND, 202, CMDSRC_MENU}}));

    received.clear();
    WinSendMsg(bar, WM_BUTTON1DOWN,
               MPFROM2SHORT(static_cast<USHORT>((view.xLeft + view.xRight) / 2), 10), MPVOID);
    WinSendMsg(bar, WM_BUTTON1DOWN, MPFROM2SHORT(0xFFF0, 0xFFF0), MPVOID);  // outside: ends
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(state->tracker);

    // A bar destroyed in menu mode gives back the capture.
    WinSendMsg(bar, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), MPVOID);
    Key(bar, VK_DOWN);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), bar);
    WinDestroyWindow(bar);
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

// A standard frame with FCF_MENU and FCF_ACCELTABLE: its menu bar and table
// come from the resources, F10 works the bar, and every command reaches the
// client.
TEST_F(MenuWindowTest, StandardFrameWithMenuAndAccelerators) {
    RegisterAccelResource(NULLHANDLE, kMenuId, {{AF_CHAR | AF_CONTROL, 'i', 201}});
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE | FCF_SIZEBORDER;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "MenuTestWindow", "Frame", 0,
                                    NULLHANDLE, kMenuId, &client);
    ASSERT_NE(frame, NULLHANDLE);
    windows_.push_back(frame);
    HWND bar = WinWindowFromID(frame, FID_MENU);
    ASSERT_NE(bar, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(bar));
    EXPECT_NE(WinQueryAccelTable(hab_, frame), NULLHANDLE);
    WinSetFocus(HWND_DESKTOP, client);

    auto deliver = [&](USHORT flags, USHORT ch, USHORT vk) {
        WinPostMsg(client, WM_CHAR, KeyFlags(flags), MPFROM2SHORT(ch, vk));
        Pump();
    };
    deliver(KC_CHAR | KC_CTRL, 'i', 0);
    deliver(KC_VIRTUALKEY, 0, VK_F10);
    EXPECT_TRUE(MenuStateOf(bar)->tracker);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), bar);
    Key(bar, VK_DOWN);
    Type(bar, 'q');
    // "~Quit" is a system command: the frame turns SC_CLOSE into WM_CLOSE.
    std::vector<Received> expected = {{client, WM_COMMAND, 201, CMDSRC_ACCELERATOR},
                                      {client, WM_CLOSE, 0, 0}};
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client);

    // Alt with a bar item's mnemonic opens that menu; Alt with another letter
    // stays an ordinary key.
    received.clear();
    deliver(KC_CHAR | KC_ALT, 'x', 0);
    EXPECT_FALSE(MenuStateOf(bar)->tracker);
    deliver(KC_CHAR | KC_ALT, 'V', 0);
    EXPECT_EQ(MenuStateOf(bar)->panes.size(), 1u);
    Type(bar, 'n');
    EXPECT_EQ(Commands(), (std::vector<Received>{{client, WM_COMMAND, 202, CMDSRC_MENU}}));
}

}  // namespace
}  // namespace pm::menutest
