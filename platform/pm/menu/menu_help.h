// F1 in menu mode asks the help manager for the help of the highlighted item.
// The help manager is another service: it registers these hooks when the
// program creates a help instance, so the menu need not link to it.
#pragma once

#include <os2.h>

namespace pm {

// The item id a help request carries when nothing is highlighted.
inline constexpr USHORT kNoMenuItem = 0xFFFF;

struct MenuHelpRequest {
    HWND owner = NULLHANDLE;  // the window the menu works for
    // The pull-down holding the item, or the menu's own id for an item of the
    // bar or of the top level of a pop-up.
    USHORT submenuId = 0;
    USHORT itemId = kNoMenuItem;
};

struct MenuHelpHooks {
    // The help instance that answers for a menu owned by `owner`; NULLHANDLE
    // when there is none, and F1 then leaves the menu as it is.
    HWND (*helpInstanceFor)(HWND owner) = nullptr;
    // Shows the item's help; menu mode has ended by then.
    void (*showItemHelp)(HWND helpInstance, const MenuHelpRequest& request) = nullptr;
};

void SetMenuHelpHooks(const MenuHelpHooks& hooks);
MenuHelpHooks CurrentMenuHelpHooks();

}  // namespace pm
