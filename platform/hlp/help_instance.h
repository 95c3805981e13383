// A help instance: the object window that WinCreateHelpInstance returns. It
// accepts the HM_ messages, works out which panel each would show, and keeps
// a record of them; the help viewer itself is not part of it.
#pragma once

#include "help_tables.h"

#include <os2.h>

#include <string>
#include <vector>

namespace hlp {

struct HelpRequest {
    ULONG msg = 0;             // the HM_ message, or WM_HELP for F1 on a menu item
    USHORT panel = 0;          // the panel it shows, 0 for none or "using help"
    std::string panelName;     // HM_DISPLAY_HELP with HM_PANELNAME
    HWND window = NULLHANDLE;  // the application window active for help then
};

struct HelpInstanceInfo {
    std::string libraryPath;  // host path of the help library found
    std::string windowTitle;
    bool showPanelIds = false;
    HWND activeWindow = NULLHANDLE;
};

HWND CreateHelpInstance(HAB hab, HELPINIT& init);
bool DestroyHelpInstance(HWND hwndHelp);
bool AssociateHelpInstance(HWND hwndHelp, HWND hwndApp);
HWND QueryHelpInstance(HWND hwndApp);

// F1 on a menu item: shows the item's panel from the subtable of the menu's
// window. An item without one is offered to the application with
// HM_HELPSUBITEM_NOT_FOUND; unless it answers TRUE, the window's extended
// help panel is shown instead. itemId 0xFFFF: nothing was highlighted.
void ShowMenuItemHelp(HWND hwndHelp, HWND owner, USHORT submenuId, USHORT itemId);

}  // namespace hlp
