// WinLoadMenu and WinPopupMenu.
#include "menu_window.h"

#include "pm/accel/accel_translation.h"
#include "pm/frame_hooks.h"

#include <cstring>

namespace pm {
namespace {

bool IsFrame(HWND hwnd) {
    char className[8] = {};
    WinQueryClassName(hwnd, sizeof className, className);
    return std::strcmp(className, WC_FRAME) == 0;
}

BOOL LoadFrameAccelTable(HWND frame, HMODULE hmod, ULONG id) {
    HAB hab = WinQueryAnchorBlock(frame);
    HACCEL haccel = WinLoadAccelTable(hab, hmod, id);
    return haccel != NULLHANDLE && WinSetAccelTable(hab, haccel, frame);
}

// Frames made with FCF_MENU and FCF_ACCELTABLE load their menu bar and table
// here. This file is always linked where menus are used (WinLoadMenu), so the
// hooks are in place before main() makes the first frame.
const bool frameHooksInstalled = [] {
    SetFrameResourceHooks({WinLoadMenu, LoadFrameAccelTable});
    return true;
}();

}  // namespace
}  // namespace pm

using namespace pm;

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    const MenuTemplate* menu = FindMenuResource(hmod, idMenu);
    if (!menu || hwndFrame == NULLHANDLE) {
        return NULLHANDLE;
    }
    RegisterMenuClass(WinQueryAnchorBlock(hwndFrame));
    // In a frame the menu is its visible menu bar; anywhere else it waits,
    // hidden, to be shown with WinPopupMenu.
    bool bar = IsFrame(hwndFrame);
    // A menu kept under the object window has no owner until WinPopupMenu.
    bool rootParent = hwndFrame == HWND_DESKTOP || hwndFrame == HWND_OBJECT;
    MenuCreateData data{menu, NULLHANDLE, 0};
    HWND hwndMenu =
        WinCreateWindow(hwndFrame, WC_MENU, "", bar ? (MS_ACTIONBAR | WS_VISIBLE) : 0, 0, 0, 0, 0,
                        rootParent ? NULLHANDLE : hwndFrame, HWND_TOP, FID_MENU, &data, nullptr);
    if (hwndMenu != NULLHANDLE && bar) {
        InstallAccelTranslation();
        WinSendMsg(hwndFrame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), MPVOID);
    }
    return hwndMenu;
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs) {
    MenuWindowState* root = MenuStateOf(hwndMenu);
    if (!root || !root->IsRoot() || root->IsBar()) {
        return FALSE;
    }
    if (hwndOwner != NULLHANDLE) {
        WinSetOwner(hwndMenu, hwndOwner);
    }
    POINTL at{x, y};
    if (hwndParent != NULLHANDLE && hwndParent != HWND_DESKTOP) {
        WinMapWindowPoints(hwndParent, HWND_DESKTOP, &at, 1);
    }
    root->popupAt = at;
    root->popupFlags = fs;
    root->isPopup = true;
    bool select = (fs & (PU_SELECTITEM | PU_POSITIONONITEM)) != 0;
    StartMenuMode(*root,
                  select ? std::optional<USHORT>(static_cast<USHORT>(idItem)) : std::nullopt);
    return TRUE;
}
