// F1 on a highlighted menu item: a frame with a menu bar and a help instance
// associated with its client, worked with real key and mouse input. The help
// instance records the panel it would show.
#include "hlp/help_tables.h"
#include "hlp/help_test_hooks.h"
#include "hlp/help_window.h"

#include "dos/current_dirs.h"
#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"
#include "pm/test_hooks.h"
#include "temp_drives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hlp {
namespace {

constexpr ULONG kMenuId = 7300;
constexpr USHORT kFrameId = 1000;
constexpr USHORT kExtendedPanel = 1000;

struct SubitemNotFound {
    USHORT mode;
    USHORT submenuId;
    USHORT itemId;

    bool operator==(const SubitemNotFound&) const = default;
};

std::vector<SubitemNotFound> notFound;
bool clientTakesMissingHelp = false;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_HELPSUBITEM_NOT_FOUND) {
        notFound.push_back({SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)});
        return MRFROMLONG(clientTakesMissingHelp);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void RegisterResources() {
    using pm::MenuItem;
    using pm::Submenu;
    pm::RegisterMenuResource(
        NULLHANDLE, kMenuId,
        {{Submenu(4000, "~File", {MenuItem(4001, "~Copy\tCtrl+C")}),
          Submenu(4100, "~Drives",
                  {MenuItem(4102, "~Next Drive\tCtrl+Left Arrow"),
                   MenuItem(4103, "~Previous Drive\tCtrl+Right Arrow"), pm::MenuSeparator(),
                   MenuItem(4105, "~Write Volume Label\tCtrl+Down Arrow")})}});
    RegisterHelpSubtableResource(NULLHANDLE, 100, {{4100, 2300}, {4102, 2310}, {4103, 2320}});
    RegisterHelpTableResource(NULLHANDLE, 250, {{kFrameId, 100, kExtendedPanel}});
}

class MenuHelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dos::SetCurrentDrive('C');
        dos::SetCurrentDirectoryOf('C', "");
        std::ofstream(drives_.Root('C') / "Brevanto.hlp") << "help";
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "MenuHelpClient", ClientProc, 0, 0);
        RegisterResources();

        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MenuHelpClient", "Frame", 0,
                                    NULLHANDLE, kFrameId, &client_);
        ASSERT_NE(frame_, NULLHANDLE);
        bar_ = WinLoadMenu(frame_, NULLHANDLE, kMenuId);
        ASSERT_NE(bar_, NULLHANDLE);
        WinSetWindowPos(frame_, HWND_TOP, 0, 0, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);

        HELPINIT init{};
        init.cb = sizeof init;
        init.phtHelpTable = HELPTABLE_RESOURCE(250);
        init.pszHelpLibraryName = library_;
        help_ = WinCreateHelpInstance(hab_, &init);
        ASSERT_NE(help_, NULLHANDLE);
        // As the program does: the client, not the frame that owns the bar.
        WinAssociateHelpInstance(help_, client_);
        WinSetFocus(HWND_DESKTOP, client_);
        Pump();
        ClearRecordedHelpRequests();
        notFound.clear();
        clientTakesMissingHelp = false;
    }
    void TearDown() override {
        WinDestroyHelpInstance(help_);
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        dos::ResetCurrentDirectories();
    }

    void Pump() {
        QMSG qmsg;
        while (WinPeekMsg(hab_, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(hab_, &qmsg);
        }
    }
    // The help window F1 opened takes the focus; the user closes it and
    // goes back to the program.
    void CloseHelpWindow() {
        WinSendMsg(help_, HM_DISMISS_WINDOW, MPVOID, MPVOID);
        WinSetFocus(HWND_DESKTOP, client_);
        Pump();
    }
    void Press(USHORT virtualKey, USHORT character = 0) {
        pm::testhooks::PressKey(virtualKey, character);
        Pump();
    }
    void Mouse(HWND hwnd, std::size_t item, pm::MouseAction action) {
        RECTL r = pm::LayoutOfWindow(*pm::MenuStateOf(hwnd)).items.at(item);
        pm::testhooks::InjectMouse(hwnd, {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2},
                                   action);
        Pump();
    }

    // The one help request F1 made: the panel shown, 0 for none.
    std::optional<USHORT> PanelShown() {
        std::vector<HelpRequest> requests = RecordedHelpRequests(help_);
        if (requests.size() != 1 || requests[0].msg != WM_HELP) {
            return std::nullopt;
        }
        return requests[0].panel;
    }
    void ExpectMenuModeOver(HWND menu) {
        pm::MenuWindowState* state = pm::MenuStateOf(menu);
        EXPECT_FALSE(state->tracker);
        EXPECT_TRUE(state->panes.empty());
        EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
        // The focus leaves the menu: back to the client, or to the help
        // window that F1 opened.
        HWND focus = WinQueryFocus(HWND_DESKTOP);
        std::optional<HelpWindowView> window = QueryHelpWindow(help_);
        EXPECT_TRUE(focus == client_ || (window && focus == window->client));
    }

    testsupport::TempDrives drives_{{{'C', ""}}};
    char library_[16] = "Brevanto.hlp";
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HWND bar_ = NULLHANDLE;
    HWND help_ = NULLHANDLE;
};

TEST_F(MenuHelpTest, F1OnTheHighlightedBarItemOrDropDownItem) {
    struct Case {
        const char* what;
        std::vector<USHORT> keys;  // after F10, which highlights File
        bool clientTakesIt;
        USHORT panel;
        std::optional<SubitemNotFound> notFound;
    } cases[] = {
        {"drop-down item", {VK_RIGHT, VK_DOWN}, false, 2310, std::nullopt},
        {"second drop-down item", {VK_RIGHT, VK_DOWN, VK_DOWN}, false, 2320, std::nullopt},
        {"bar item", {VK_RIGHT}, false, 2300, std::nullopt},
        {"item without a panel: extended help",
         {VK_RIGHT, VK_DOWN, VK_UP},
         false,
         kExtendedPanel,
         SubitemNotFound{static_cast<USHORT>(HLPM_MENU), 4100, 4105}},
        {"item without a panel, taken by the program",
         {VK_RIGHT, VK_DOWN, VK_UP},
         true,
         0,
         SubitemNotFound{static_cast<USHORT>(HLPM_MENU), 4100, 4105}},
    };
    for (const Case& c : cases) {
        CloseHelpWindow();
        ClearRecordedHelpRequests();
        notFound.clear();
        clientTakesMissingHelp = c.clientTakesIt;
        Press(VK_F10);
        for (USHORT key : c.keys) {
            Press(key);
        }
        Press(VK_F1);
        EXPECT_EQ(PanelShown(), c.panel) << c.what;
        EXPECT_EQ(notFound.empty() ? std::nullopt : std::optional(notFound.front()), c.notFound)
            << c.what;
        ExpectMenuModeOver(bar_);
    }
}

TEST_F(MenuHelpTest, F1AfterTheMouseHighlightedAnItem) {
    Mouse(bar_, 1, pm::MouseAction::kButtonDown);
    Mouse(bar_, 1, pm::MouseAction::kButtonUp);
    ASSERT_EQ(pm::MenuStateOf(bar_)->panes.size(), 1u);
    Press(VK_F1);  // nothing highlighted in the drop-down: the bar item is
    EXPECT_EQ(PanelShown(), 2300);
    ExpectMenuModeOver(bar_);

    CloseHelpWindow();
    ClearRecordedHelpRequests();
    Mouse(bar_, 1, pm::MouseAction::kButtonDown);
    Mouse(bar_, 1, pm::MouseAction::kButtonUp);
    Mouse(pm::MenuStateOf(bar_)->panes.at(0), 1, pm::MouseAction::kMove);
    Press(VK_F1);
    EXPECT_EQ(PanelShown(), 2320);
    ExpectMenuModeOver(bar_);
}

TEST_F(MenuHelpTest, F1InAPopupMenu) {
    HWND popup = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenuId);
    ASSERT_NE(popup, NULLHANDLE);
    auto popUp = [&] {
        CloseHelpWindow();
        ClearRecordedHelpRequests();
        notFound.clear();
        WinPopupMenu(HWND_DESKTOP, client_, popup, 50, 50, 0, PU_KEYBOARD | PU_MOUSEBUTTON1);
        Pump();
    };
    popUp();
    Press(0, 'd');  // opens Drives, Next Drive highlighted
    Press(VK_F1);
    EXPECT_EQ(PanelShown(), 2310);
    ExpectMenuModeOver(popup);

    popUp();  // nothing highlighted at all
    Press(VK_F1);
    EXPECT_EQ(notFound,
              (std::vector<SubitemNotFound>{{static_cast<USHORT>(HLPM_MENU), FID_MENU, 0xFFFF}}));
    EXPECT_EQ(PanelShown(), kExtendedPanel);
    WinDestroyWindow(popup);
}

// The usual association is with the frame itself, which owns the bar and is
// the parent of the client that owns a pop-up.
TEST_F(MenuHelpTest, HelpInstanceAssociatedWithTheFrame) {
    WinAssociateHelpInstance(NULLHANDLE, client_);
    WinAssociateHelpInstance(help_, frame_);
    Press(VK_F10);
    Press(VK_RIGHT);
    Press(VK_DOWN);
    Press(VK_F1);
    EXPECT_EQ(PanelShown(), 2310);

    CloseHelpWindow();
    ClearRecordedHelpRequests();
    HWND popup = WinLoadMenu(HWND_OBJECT, NULLHANDLE, kMenuId);
    WinPopupMenu(HWND_DESKTOP, client_, popup, 50, 50, 0, PU_KEYBOARD);
    Pump();
    Press(0, 'd');
    Press(VK_DOWN);
    Press(VK_F1);
    EXPECT_EQ(PanelShown(), 2320);
    WinDestroyWindow(popup);
}

TEST_F(MenuHelpTest, WithoutHelpForTheWindowF1LeavesTheMenuOpen) {
    WinAssociateHelpInstance(NULLHANDLE, client_);
    Press(VK_F10);
    Press(VK_DOWN);
    Press(VK_F1);
    EXPECT_TRUE(RecordedHelpRequests(help_).empty());
    EXPECT_TRUE(pm::MenuStateOf(bar_)->tracker);
    EXPECT_EQ(pm::MenuStateOf(bar_)->panes.size(), 1u);
    Press(VK_NEWLINE);  // the menu still works
    EXPECT_FALSE(pm::MenuStateOf(bar_)->tracker);
}

// Outside menu mode F1 is the window's: WM_HELP reaches the client, whose
// default processing ends it (the frame hands it to the client, so passing it
// back up would never end).
TEST_F(MenuHelpTest, F1OutsideMenuModeStaysWithTheWindow) {
    Press(VK_F1);
    WinSendMsg(frame_, WM_HELP, MPFROMSHORT(0), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    EXPECT_TRUE(RecordedHelpRequests(help_).empty());
    EXPECT_FALSE(pm::MenuStateOf(bar_)->tracker);
}

}  // namespace
}  // namespace hlp
