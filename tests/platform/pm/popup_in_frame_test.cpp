// A frame with its own menu bar whose client loads a pop-up menu under itself
// while it is being created, as PM programs do for their context menu: the
// pop-up must stay out of the frame's way (its menu bar, its layout and its
// painting) through popping up, choosing, painting, resizing and destruction.
#include <gtest/gtest.h>

#include <os2.h>

#include <QImage>

#include <vector>

#include "pm/menu/menu_resource.h"
#include "pm/test_hooks.h"

namespace {

using pm::testhooks::PressKey;
using pm::testhooks::Snapshot;
using pm::testhooks::WaitForIdle;

constexpr ULONG kMenuId = 1000;
constexpr USHORT kCopyId = 101;
constexpr USHORT kNamesId = 202;
constexpr ULONG kClientColour = 0x336699;

HWND popupMenu = NULLHANDLE;
std::vector<USHORT> commands;

void PaintClient(HWND hwnd) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, static_cast<LONG>(kClientColour));
    WinEndPaint(hps);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            popupMenu = WinLoadMenu(hwnd, NULLHANDLE, kMenuId);
            return MRFROMLONG(FALSE);
        case WM_COMMAND:
            commands.push_back(SHORT1FROMMP(mp1));
            return nullptr;
        case WM_PAINT:
            PaintClient(hwnd);
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

QRgb Rgb(ULONG colour) {
    return qRgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// The visible top-level menu windows: the panes of an open pop-up.
std::vector<HWND> OpenPanes() {
    std::vector<HWND> panes;
    for (HWND hwnd : pm::testhooks::TopLevelWindows()) {
        char className[8] = {};
        WinQueryClassName(hwnd, sizeof className, className);
        if (std::string(className) == WC_MENU && WinIsWindowVisible(hwnd)) {
            panes.push_back(hwnd);
        }
    }
    return panes;
}

class PopupInFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        pm::RegisterMenuResource(
            NULLHANDLE, kMenuId,
            {{pm::Submenu(100, "~File", {pm::MenuItem(kCopyId, "~Copy")}),
              pm::Submenu(200, "~View",
                          {pm::MenuItem(201, "~Icons"), pm::MenuItem(kNamesId, "~Names")})}});
        WinRegisterClass(hab_, "PopupClient", ClientProc, CS_SIZEREDRAW, 4);
        popupMenu = NULLHANDLE;
        commands.clear();
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "PopupClient", "Pop-up test", 0,
                                    NULLHANDLE, kMenuId, &client_);
        WinSetWindowPos(frame_, HWND_TOP, 40, 40, 400, 300,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        WinSetFocus(HWND_DESKTOP, client_);
        ASSERT_TRUE(WaitForIdle());
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    // Pops the menu up at a point of the client and waits until it shows.
    void PopUp(POINTL at) {
        ASSERT_TRUE(WinPopupMenu(client_, client_, popupMenu, at.x, at.y, 0,
                                 PU_KEYBOARD | PU_MOUSEBUTTON1 | PU_HCONSTRAIN | PU_VCONSTRAIN));
        ASSERT_TRUE(WaitForIdle());
    }

    // The client's colour fills the client in the frame's picture: nothing of
    // the pop-up was painted over it.
    void ExpectClientIntact() {
        QImage shot = Snapshot(frame_);
        SWP pos{};
        WinQueryWindowPos(client_, &pos);
        ASSERT_FALSE(shot.isNull());
        for (POINTL p : {POINTL{2, 2}, POINTL{pos.cx - 3, pos.cy - 3}, POINTL{pos.cx / 2, 2},
                         POINTL{2, pos.cy - 3}}) {
            int x = pos.x + p.x;
            int y = shot.height() - 1 - (pos.y + p.y);
            EXPECT_EQ(shot.pixel(x, y), Rgb(kClientColour)) << "client point " << p.x << "," << p.y;
        }
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
};

TEST_F(PopupInFrameTest, FrameKeepsItsOwnMenuBarAndLayout) {
    HWND bar = WinWindowFromID(frame_, FID_MENU);
    ASSERT_NE(popupMenu, NULLHANDLE);
    ASSERT_NE(bar, NULLHANDLE);
    EXPECT_NE(bar, popupMenu);
    EXPECT_TRUE(WinIsWindowVisible(bar));
    EXPECT_FALSE(WinIsWindowVisible(popupMenu));
    EXPECT_EQ(WinQueryWindow(popupMenu, QW_OWNER), client_);
    SWP barPos{};
    SWP clientPos{};
    WinQueryWindowPos(bar, &barPos);
    WinQueryWindowPos(client_, &clientPos);
    EXPECT_EQ(barPos.cx, 400);
    EXPECT_EQ(clientPos.cy + barPos.cy, 300);
    ExpectClientIntact();
}

TEST_F(PopupInFrameTest, ChoosingFromThePopupReachesTheClientAndLeavesTheFrameIntact) {
    PopUp(POINTL{100, 150});
    ASSERT_EQ(OpenPanes().size(), 1u);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), popupMenu);
    PressKey(0, 'v');
    PressKey(0, 'n');
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(commands, std::vector<USHORT>{kNamesId});
    EXPECT_TRUE(OpenPanes().empty());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame_);

    // The mouse works it as well: button 1 on the only item of File.
    PopUp(POINTL{20, 200});
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitForIdle());
    std::vector<HWND> panes = OpenPanes();
    ASSERT_EQ(panes.size(), 2u);
    HWND submenu = panes[0];
    for (HWND pane : panes) {
        SWP a{};
        SWP b{};
        WinQueryWindowPos(pane, &a);
        WinQueryWindowPos(submenu, &b);
        if (a.x > b.x) {
            submenu = pane;
        }
    }
    SWP subPos{};
    WinQueryWindowPos(submenu, &subPos);
    POINTL item{subPos.cx / 2, subPos.cy / 2};
    pm::testhooks::InjectMouse(submenu, item, pm::MouseAction::kMove);
    pm::testhooks::InjectMouse(submenu, item, pm::MouseAction::kButtonDown);
    pm::testhooks::InjectMouse(submenu, item, pm::MouseAction::kButtonUp);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(commands, (std::vector<USHORT>{kNamesId, kCopyId}));
    EXPECT_TRUE(OpenPanes().empty());
    ExpectClientIntact();
}

TEST_F(PopupInFrameTest, FramePaintsAndResizesAroundTheHiddenPopup) {
    PopUp(POINTL{100, 150});
    PressKey(VK_ESC);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(OpenPanes().empty());
    WinSetWindowPos(frame_, NULLHANDLE, 0, 0, 520, 380, SWP_SIZE);
    ASSERT_TRUE(WaitForIdle());
    SWP clientPos{};
    WinQueryWindowPos(client_, &clientPos);
    EXPECT_EQ(clientPos.cx, 520);
    EXPECT_FALSE(WinIsWindowVisible(popupMenu));
    ExpectClientIntact();
}

TEST_F(PopupInFrameTest, DestroyingTheFrameInMenuModeTakesThePopupAlong) {
    PopUp(POINTL{100, 150});
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitForIdle());
    HWND menu = popupMenu;
    EXPECT_TRUE(WinDestroyWindow(frame_));
    frame_ = NULLHANDLE;
    ASSERT_TRUE(WaitForIdle());
    EXPECT_FALSE(WinIsWindow(hab_, menu));
    EXPECT_TRUE(OpenPanes().empty());
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

}  // namespace
