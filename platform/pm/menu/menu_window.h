// The WC_MENU control: a menu bar or a pop-up menu, and the panes that show
// its open submenus. All state of one menu lives in MenuWindowState, reached
// through the window word kMenuStateWord.
#pragma once

#include "menu_layout.h"
#include "menu_model.h"
#include "menu_tracker.h"

#include <memory>
#include <vector>

namespace pm {

// Menu window style: a horizontal bar (a frame's FID_MENU).
inline constexpr ULONG MS_ACTIONBAR = 0x00000010;

inline constexpr LONG kMenuStateWord = 4;
inline constexpr ULONG kMenuWindowWords = 12;

// The rest of the click that ended menu mode from outside the menu.
enum class ClickSwallow {
    kNone,
    kRestOfClick,      // until the button that ended menu mode comes up
    kDoubleClickTime,  // the host may yet make the next press its double click
    kSecondClick,      // that double click, until its button comes up
};

// A menu window is either a root (it owns the items and runs menu mode) or a
// pane that shows one open level of its root's menu mode.
struct MenuWindowState {
    HWND hwnd = NULLHANDLE;
    HWND root = NULLHANDLE;  // itself for a root
    std::size_t level = 0;   // panes: the level of the root's tracker shown here

    // Roots only.
    MenuModel model;
    std::unique_ptr<MenuTracker> tracker;
    std::vector<HWND> panes;             // panes[i] shows level i + 1 of a bar, level i of a pop-up
    std::vector<MenuModel*> paneModels;  // the submenu each pane was made for
    HWND focusBefore = NULLHANDLE;
    ULONG popupFlags = 0;
    POINTL popupAt{};
    bool isPopup = false;  // menu mode was started by WinPopupMenu
    // A press outside ended menu mode; the menu keeps the capture so that no
    // part of that click, nor of a double click it begins, reaches a window.
    ClickSwallow swallow = ClickSwallow::kNone;

    bool IsRoot() const { return root == hwnd; }
    bool IsBar() const { return (WinQueryWindowULong(hwnd, QWL_STYLE) & MS_ACTIONBAR) != 0; }
};

// Given with WM_CREATE (the pCtlData of WinCreateWindow).
struct MenuCreateData {
    const MenuTemplate* menu = nullptr;  // roots
    HWND root = NULLHANDLE;              // panes
    std::size_t level = 0;
};

void RegisterMenuClass(HAB hab);
MenuWindowState* MenuStateOf(HWND hwnd);
TextMeasure MeasureFor(HWND hwnd);

// menu_mode.cpp
void StartMenuMode(MenuWindowState& root, std::optional<USHORT> selectId);
void EndMenuMode(MenuWindowState& root);
void MenuModeChar(MenuWindowState& root, MPARAM mp1, MPARAM mp2);
void MenuModeMouse(MenuWindowState& root, ULONG msg, POINTL pointOnScreen);
// The layout of the level a window shows (the bar or a vertical pane).
MenuLayout LayoutOfWindow(const MenuWindowState& state);
const MenuLevel* LevelShownBy(const MenuWindowState& state);

// menu_dismiss.cpp: menu mode ended from outside the menu.
bool IsWindowOfMenu(const MenuWindowState& root, HWND hwnd);
// A press outside the open menu ends menu mode and goes no further.
void EndByPressOutside(MenuWindowState& root);
// Mouse input while the rest of that click is swallowed; false when the
// menu is not swallowing one.
bool SwallowClickInput(MenuWindowState& root, ULONG msg, POINTL pointOnScreen, MPARAM mp2);
void OnSwallowTimer(MenuWindowState& root);
void StopSwallowingClick(MenuWindowState& root);
// WM_SETFOCUS to a menu window losing the focus.
void MenuLostFocus(MenuWindowState& root);
inline constexpr ULONG kSwallowTimerId = 0x7F01;

// menu_help.cpp: F1 in menu mode. False when no help instance answers for
// the menu, which then stays open.
bool MenuModeHelp(MenuWindowState& root);

// menu_painter.cpp
void PaintMenu(const MenuWindowState& state);

}  // namespace pm
