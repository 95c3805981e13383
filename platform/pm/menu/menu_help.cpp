// F1 in menu mode: the help request for the highlighted item, handed to the
// help manager through its hooks.
#include "menu_help.h"

#include "menu_window.h"

#include <mutex>

namespace pm {
namespace {

std::mutex hooksLock;  // guards menuHelpHooks: set by any thread, read by menu threads
MenuHelpHooks menuHelpHooks;

MenuHelpRequest RequestFor(const MenuWindowState& root) {
    MenuHelpRequest request;
    request.owner = WinQueryWindow(root.hwnd, QW_OWNER);
    request.submenuId = WinQueryWindowUShort(root.hwnd, QWS_ID);
    std::optional<std::size_t> highlighted = root.tracker->DeepestHighlightedLevel();
    if (!highlighted) {
        return request;
    }
    const std::vector<MenuLevel>& levels = root.tracker->Levels();
    const MenuLevel& level = levels[*highlighted];
    request.itemId = level.model->At(*level.selected).id;
    if (*highlighted > 0) {
        const MenuLevel& parent = levels[*highlighted - 1];
        request.submenuId = parent.model->At(*parent.selected).id;
    }
    return request;
}

}  // namespace

void SetMenuHelpHooks(const MenuHelpHooks& hooks) {
    std::lock_guard guard(hooksLock);
    menuHelpHooks = hooks;
}

MenuHelpHooks CurrentMenuHelpHooks() {
    std::lock_guard guard(hooksLock);
    return menuHelpHooks;
}

bool MenuModeHelp(MenuWindowState& root) {
    if (!root.tracker) {
        return false;
    }
    MenuHelpHooks hooks = CurrentMenuHelpHooks();
    MenuHelpRequest request = RequestFor(root);
    HWND helpInstance = hooks.helpInstanceFor ? hooks.helpInstanceFor(request.owner) : NULLHANDLE;
    if (helpInstance == NULLHANDLE || !hooks.showItemHelp) {
        return false;
    }
    // The help window takes over from the menu, as it would on becoming active.
    EndMenuMode(root);
    hooks.showItemHelp(helpInstance, request);
    return true;
}

}  // namespace pm
