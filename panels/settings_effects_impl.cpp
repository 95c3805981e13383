#include "panels/settings_effects_impl.h"

#include <cstring>

#include "panels/window_parts.h"
#include "state/app_state.h"
#include "state/settings_profile.h"

namespace {

void SetItemAttribute(HWND menu, USHORT itemId, USHORT attribute, bool on) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(itemId, TRUE),
               MPFROM2SHORT(attribute, on ? attribute : 0));
}

}  // namespace

void SetMenuCheck(HWND menu, USHORT itemId, bool checked) {
    SetItemAttribute(menu, itemId, MIA_CHECKED, checked);
}

bool MenuItemChecked(HWND menu, USHORT itemId) {
    return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(itemId, TRUE),
                                    MPFROMSHORT(MIA_CHECKED))) &
            MIA_CHECKED) != 0;
}

void MainWindowSettingsEffects::SetMenuItemText(USHORT itemId, const std::string& text) {
    for (HWND menu : {state_.menu, state_.contextMenu})
        WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(itemId), MPFROMP(text.c_str()));
}

void MainWindowSettingsEffects::SetMenuItemState(USHORT itemId, MenuItemState itemState) {
    for (HWND menu : {state_.menu, state_.contextMenu})
        SetItemAttribute(menu, itemId, MIA_DISABLED, itemState == MenuItemState::Disabled);
}

void MainWindowSettingsEffects::UncheckMenuItem(USHORT itemId) {
    SetMenuCheck(state_.menu, itemId, false);
}

void MainWindowSettingsEffects::StartTimer(ULONG timerId, ULONG periodMilliseconds) {
    WinStartTimer(state_.hab, state_.client, timerId, periodMilliseconds);
}

void MainWindowSettingsEffects::SetViewerPageEntry(ULONG index) {
    state_.viewerPageEntry = index;
}

void MainWindowSettingsEffects::StoreWindowState(const char* key) {
    WinStoreWindowPos(kWindowStateApplication, key, WindowSavedAs(key));
}

HWND MainWindowSettingsEffects::WindowSavedAs(const char* key) const {
    struct Saved {
        const char* key;
        HWND window;
    };
    const Saved saved[] = {
        {"Position", state_.frame},
        {"AltPosition", state_.frame},
        {"Directories", state_.treeContainer},
        {"Files", state_.fileContainer},
        {"StatusBar1", StatusLineWindow(state_, 1)},
        {"StatusBar2", StatusLineWindow(state_, 2)},
        {"Toolbar", state_.toolBarWindow},
        {"Drivebar", state_.driveBarWindow},
    };
    for (const Saved& entry : saved) {
        if (std::strcmp(entry.key, key) == 0)
            return entry.window;
    }
    return NULLHANDLE;
}
