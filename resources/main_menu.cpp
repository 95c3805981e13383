// Menu 1000: the main window's menu bar, also opened as the panes' context menu.
// The texts are exact: "~" marks the mnemonic, "\t" the key hint, and the View
// items begin with a blank.
#include <os2.h>

#include "pm/menu/menu_resource.h"
#include "program_resources.h"

namespace resources {
namespace {

using pm::MenuItem;
using pm::MenuSeparator;
using pm::Submenu;
using pm::SysCommandItem;

pm::MenuItemTemplate FileMenu() {
    return Submenu(4000, "~File",
                   {
                       MenuItem(4009, "Re~fresh Display\tShift+F12"),
                       MenuItem(4001, "~Copy\tCtrl+C"),
                       MenuItem(4011, "A~ppend\tCtrl+P"),
                       MenuItem(4002, "~Move\tCtrl+M"),
                       MenuItem(4003, "~Delete\tCtrl+D"),
                       MenuItem(4004, "~Rename\tCtrl+R"),
                       MenuItem(4008, "~UnMark All Files\tF5"),
                       MenuItem(4007, "Mar~k All Files\tF6"),
                       MenuItem(4006, "Change ~Attributes\tCtrl+A"),
                       SysCommandItem(SC_CLOSE, "~Quit\tAlt+F4"),
                   });
}

pm::MenuItemTemplate DirectoriesMenu() {
    return Submenu(4600, "D~irectories",
                   {
                       MenuItem(4601, "Crea~te Directory\tCtrl+T"),
                       MenuItem(4602, "~Set Destination\tF7"),
                       MenuItem(4603, "S~wap Source/Destination\tF8"),
                       MenuItem(4604, "Sh~ow Directory Tree Size\tCtrl+S"),
                       MenuItem(4605, "Directory ~Bookmarks\tCtrl+B"),
                   });
}

pm::MenuItemTemplate DrivesMenu() {
    // The hints of Next and Previous name the opposite arrows from the keys
    // that run them; the keys are what the accelerator table says.
    return Submenu(4100, "~Drives",
                   {
                       MenuItem(4102, "~Next Drive\tCtrl+Left Arrow"),
                       MenuItem(4103, "~Previous Drive\tCtrl+Right Arrow"),
                       MenuSeparator(),
                       MenuItem(4104, "~Refresh Volume Labels\tCtrl+Up Arrow"),
                       MenuItem(4105, "~Write Volume Label\tCtrl+Down Arrow"),
                   });
}

pm::MenuItemTemplate ViewMenu() {
    return Submenu(4200, "~View",
                   {
                       MenuItem(4202, " Display Detail ~Headings\tCtrl+Z", MIA_CHECKED),
                       MenuItem(4201, " File ~Details View\tCtrl+Y", MIA_CHECKED),
                       MenuItem(4203, " File ~Icons View\tCtrl+X"),
                       MenuItem(4204, " File ~Flowed View\tCtrl+W"),
                       MenuItem(4205, " Name ~View\tCtrl+V"),
                       MenuSeparator(),
                       MenuItem(4206, " Sort by ~Name Ascending\tShift+F5", MIA_CHECKED),
                       MenuItem(4214, " Sort by Na~me Decending\tCtrl+Shift+F5"),
                       MenuItem(4208, " Sort by ~Age Ascending\tShift+F6"),
                       MenuItem(4216, " Sort by A~ge Decending\tCtrl+Shift+F6"),
                       MenuItem(4207, " Sort by ~Size Ascending\tShift+F7"),
                       MenuItem(4215, " Sort by Si~ze Decending\tCtrl+Shift+F7"),
                       MenuItem(4209, " Sort by ~Extension Ascending\tShift+F8"),
                       MenuItem(4217, " Sort by E~xtension Decending\tCtrl+Shift+F8"),
                       MenuSeparator(),
                       MenuItem(4211, " Sh~ow Hidden Files", MIA_CHECKED),
                       MenuItem(4210, " Sho~w System Files", MIA_CHECKED),
                       MenuSeparator(),
                       MenuItem(4212, " Move Divider ~Right\tCtrl+E"),
                       MenuItem(4213, " Move Divider ~Left\tCtrl+F"),
                   });
}

pm::MenuItemTemplate OptionsMenu() {
    return Submenu(4300, "~Options",
                   {
                       MenuItem(4301, "~Print File\tF9"),
                       MenuItem(4302, "~Edit File\tF11"),
                       MenuSeparator(),
                       MenuItem(4309, "~Search Tool\tShift+F11"),
                       MenuSeparator(),
                       MenuItem(4306, "~Force Zip Viewer\tShift+F2"),
                       MenuItem(4304, "~Zip File(s)\tF2"),
                       MenuItem(4305, "~Unzip Zip File\tF3"),
                       MenuItem(4313, "Unzip to New ~Dir\tShift F3"),
                       MenuItem(4303, "~Test Zip File\tF4"),
                       MenuSeparator(),
                       MenuItem(4307, "User Option ~1\tAlt+1"),
                       MenuItem(4308, "User Option ~2\tAlt+2"),
                       MenuItem(4310, "User Option ~3\tAlt+3"),
                       MenuItem(4311, "User Option ~4\tAlt+4"),
                       MenuItem(4314, "User Option ~5\tAlt+5"),
                       MenuItem(4315, "User Option ~6\tAlt+6"),
                       MenuItem(4316, "User Option ~7\tAlt+7"),
                       MenuItem(4317, "User Option ~8\tAlt+8"),
                       MenuSeparator(),
                       MenuItem(4312, "~Create Desktop Object\tCtrl+F11"),
                   });
}

pm::MenuItemTemplate SettingsMenu() {
    return Submenu(4400, "~Settings",
                   {
                       MenuItem(4401, "~Settings Notebook\tF12"),
                       MenuItem(4402, "~ToolBar\tCtrl+F12", MIA_CHECKED),
                   });
}

pm::MenuItemTemplate HelpMenu() {
    return Submenu(4500, "~Help",
                   {
                       MenuItem(4502, "~General Help"),
                       MenuItem(4503, "~Using Help"),
                       MenuItem(4504, "~Keys Help"),
                       MenuSeparator(),
                       MenuItem(4501, "~Product Information"),
                       MenuItem(4505, "~Contact Information"),
                   });
}

}  // namespace

void RegisterMainMenu() {
    pm::RegisterMenuResource(NULLHANDLE, kMainWindowId,
                             {{FileMenu(), DirectoriesMenu(), DrivesMenu(), ViewMenu(),
                               OptionsMenu(), SettingsMenu(), HelpMenu()}});
}

}  // namespace resources
