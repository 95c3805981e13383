#include "menu_help.h"

#include "help_instance.h"
#include "pm/menu/menu_help.h"

namespace hlp {
namespace {

// A frame's menu bar is owned by the frame, while programs associate their
// help instance with the frame or with its client.
HWND HelpInstanceForMenuOwner(HWND owner) {
    HWND helpInstance = QueryHelpInstance(owner);
    if (helpInstance == NULLHANDLE) {
        if (HWND client = WinWindowFromID(owner, FID_CLIENT)) {
            helpInstance = QueryHelpInstance(client);
        }
    }
    return helpInstance;
}

void ShowHelpOfMenuItem(HWND helpInstance, const pm::MenuHelpRequest& request) {
    ShowMenuItemHelp(helpInstance, request.owner, request.submenuId, request.itemId);
}

}  // namespace

void InstallMenuHelp() {
    pm::SetMenuHelpHooks({HelpInstanceForMenuOwner, ShowHelpOfMenuItem});
}

}  // namespace hlp
