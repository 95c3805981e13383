// Menu resources: the program's menus as C++ tables, found by resource id.
//
// The application declares its menus in resources/ and registers them at
// start-up; WinLoadMenu builds menu windows from them.
#pragma once

#include <os2.h>

#include <string>
#include <vector>

namespace pm {

struct MenuItemTemplate {
    USHORT id = 0;
    std::string text;  // "~" before the mnemonic letter, "\t" before the key hint
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    std::vector<MenuItemTemplate> submenu;  // the items of a MIS_SUBMENU item
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};

// Shorthands that keep a resource table readable.
MenuItemTemplate MenuItem(USHORT id, std::string text, USHORT attribute = 0);
MenuItemTemplate SysCommandItem(USHORT id, std::string text);
MenuItemTemplate MenuSeparator();
MenuItemTemplate Submenu(USHORT id, std::string text, std::vector<MenuItemTemplate> items);

// Replaces any menu registered under the same id. hmod NULLHANDLE is the
// program itself, the only module Brevanto has.
void RegisterMenuResource(HMODULE hmod, ULONG id, MenuTemplate menu);
// nullptr when no menu of that id is registered. The template stays valid
// until it is registered again.
const MenuTemplate* FindMenuResource(HMODULE hmod, ULONG id);

}  // namespace pm
