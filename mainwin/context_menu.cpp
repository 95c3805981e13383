#include "mainwin/context_menu.h"

#include <array>

#include "mainwin/command_table.h"
#include "state/app_state.h"

namespace {

constexpr LONG kContextMenuDrop = 60;
constexpr USHORT kMirroredAttributes = MIA_CHECKED | MIA_DISABLED;
constexpr size_t kItemTextSize = 64;

USHORT ItemAttributes(HWND menu, USHORT itemId) {
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(itemId, TRUE),
                                   MPFROMSHORT(kMirroredAttributes)));
}

void CopyItemText(HWND from, HWND to, USHORT itemId) {
    std::array<CHAR, kItemTextSize> text{};
    WinSendMsg(from, MM_QUERYITEMTEXT, MPFROM2SHORT(itemId, text.size()), MPFROMP(text.data()));
    WinSendMsg(to, MM_SETITEMTEXT, MPFROMSHORT(itemId), MPFROMP(text.data()));
}

}  // namespace

void MirrorMenuBar(HWND menuBar, HWND contextMenu) {
    for (const MainCommand& command : MainCommands()) {
        if (command.menuId == 0)
            continue;
        CopyItemText(menuBar, contextMenu, command.menuId);
        WinSendMsg(contextMenu, MM_SETITEMATTR, MPFROM2SHORT(command.menuId, TRUE),
                   MPFROM2SHORT(kMirroredAttributes, ItemAttributes(menuBar, command.menuId)));
    }
}

void ShowContextMenu(AppState& state) {
    MirrorMenuBar(state.menu, state.contextMenu);
    POINTL pointer{};
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinPopupMenu(HWND_DESKTOP, state.client, state.contextMenu, pointer.x,
                 pointer.y - kContextMenuDrop, 0,
                 PU_KEYBOARD | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_HCONSTRAIN | PU_VCONSTRAIN);
}
