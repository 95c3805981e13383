// A menu bar over a window that records the clicks reaching it, for tests of
// how menu mode ends: the bar's File menu holds a cascade, and the window
// below the bar has the focus before menu mode.
#pragma once

#include "pm_thread_fixture.h"

#include "pm/display_driver.h"
#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"
#include "pm/test_hooks.h"

#include <algorithm>

namespace pm::menutest {

inline std::vector<ULONG> clicksBelow;

inline MRESULT EXPENTRY ClickTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_BUTTON1DOWN:
        case WM_BUTTON1UP:
        case WM_BUTTON1DBLCLK:
        case WM_BUTTON2DOWN:
        case WM_BUTTON2UP:
            clicksBelow.push_back(msg);
            return MRFROMLONG(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

inline POINTL Center(const RECTL& r) {
    return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
}

class MenuBarTest : public PmThreadTest {
  protected:
    static constexpr ULONG kMenuId = 7200;
    static constexpr USHORT kPrinterId = 1031;

    void SetUp() override {
        // Menu mode is PM's own business. Host activations answer PM's
        // requests in their own time and would interleave with the steps of
        // a test, so the host is left out here (a test on a real X server
        // covers it).
        hostDriver_ = CurrentDisplayDriver();
        SetDisplayDriver(nullptr);
        PmThreadTest::SetUp();
        RegisterMenuResource(
            NULLHANDLE, kMenuId,
            {{Submenu(100, "~File",
                      {MenuItem(101, "~Copy"), MenuItem(102, "~Move"),
                       Submenu(103, "~Send to",
                               {MenuItem(kPrinterId, "~Printer"), MenuItem(1032, "~Drive")})}),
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

    void TearDown() override {
        PmThreadTest::TearDown();
        SetDisplayDriver(hostDriver_);
    }

    MenuWindowState& Bar() { return *MenuStateOf(bar_); }
    // What F10 does for a frame: the bar's first item highlighted.
    void StartMenuMode() { WinSendMsg(bar_, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), MPVOID); }
    void Key(USHORT vk) {
        testhooks::PressKey(vk);
        Pump();
    }
    // Each step handled before the next arrives, as a user's input is: it
    // goes to the window with the capture at the time it comes in.
    void Mouse(HWND hwnd, POINTL point, MouseAction action) {
        testhooks::InjectMouse(hwnd, point, action);
        Pump();
    }
    void Click(HWND hwnd, POINTL point) {
        for (MouseAction action :
             {MouseAction::kMove, MouseAction::kButtonDown, MouseAction::kButtonUp}) {
            Mouse(hwnd, point, action);
        }
    }
    void ClickBarItem(std::size_t position) {
        Click(bar_, Center(LayoutOfWindow(Bar()).items[position]));
    }
    // The centre of item `position` of the pane showing open level `pane`.
    POINTL PaneItem(std::size_t pane, std::size_t position) {
        return Center(LayoutOfWindow(*MenuStateOf(Bar().panes.at(pane))).items.at(position));
    }
    void ClickBelow(POINTL at = {200, 100}) { Click(below_, at); }
    std::size_t MenuEnds() const {
        return static_cast<std::size_t>(
            std::count_if(received.begin(), received.end(),
                          [](const Received& r) { return r.msg == WM_MENUEND; }));
    }

    HWND owner_ = NULLHANDLE;
    HWND below_ = NULLHANDLE;
    HWND bar_ = NULLHANDLE;
    DisplayDriver* hostDriver_ = nullptr;
};

}  // namespace pm::menutest
