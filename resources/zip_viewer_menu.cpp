// Menu and accelerator table 260 of the zip viewer window. Ctrl with a
// letter is a character entry per letter case, both with the same command.
#include <os2.h>

#include <vector>

#include "pm/accel/accel_resource.h"
#include "pm/menu/menu_resource.h"
#include "program_resources.h"

namespace resources {
namespace {

using pm::MenuItem;
using pm::Submenu;

constexpr USHORT kFileSubmenuId = 280;
constexpr USHORT kHelpSubmenuId = 281;

pm::MenuItemTemplate FileMenu() {
    return Submenu(
        kFileSubmenuId, "~File",
        {
            MenuItem(264, "~View File\tEnter"),
            MenuItem(265, "E~xtract File to Destination without archived Path\tSpaceBar"),
            MenuItem(271, "Extract File to Destination and build archived ~Path\tShift+SpaceBar"),
            MenuItem(270, "~Delete File from Zip\tDel"),
            MenuItem(266, "View Zip File ~Comment\tCtrl+C"),
            MenuItem(267, "~Quit\tCtrl+Q"),
        });
}

pm::MenuItemTemplate HelpMenu() {
    return Submenu(kHelpSubmenuId, "~Help", {MenuItem(269, "General Help")});
}

void AddCtrlLetter(std::vector<ACCEL>& table, char upper, USHORT cmd) {
    const char lower = static_cast<char>(upper - 'A' + 'a');
    table.push_back({static_cast<USHORT>(AF_CHAR | AF_CONTROL), static_cast<USHORT>(upper), cmd});
    table.push_back({static_cast<USHORT>(AF_CHAR | AF_CONTROL), static_cast<USHORT>(lower), cmd});
}

std::vector<ACCEL> ZipViewerAccelerators() {
    std::vector<ACCEL> table;
    table.push_back({AF_VIRTUALKEY, VK_SPACE, 265});
    table.push_back({static_cast<USHORT>(AF_VIRTUALKEY | AF_SHIFT), VK_SPACE, 271});
    table.push_back({AF_VIRTUALKEY, VK_DELETE, 270});
    AddCtrlLetter(table, 'C', 266);
    AddCtrlLetter(table, 'Q', 267);
    return table;
}

}  // namespace

void RegisterZipViewerMenu() {
    pm::RegisterMenuResource(NULLHANDLE, kZipViewerWindowId, {{FileMenu(), HelpMenu()}});
    pm::RegisterAccelResource(NULLHANDLE, kZipViewerWindowId, ZipViewerAccelerators());
}

}  // namespace resources
