// The settings' effects on the real main window: menu items of the menu bar
// and the context menu, the refresh timers, and the saved window states.
#pragma once

#include "state/settings_effects.h"

struct AppState;

class MainWindowSettingsEffects : public SettingsEffects {
  public:
    explicit MainWindowSettingsEffects(AppState& state) : state_(state) {}

    void SetMenuItemText(USHORT itemId, const std::string& text) override;
    void SetMenuItemState(USHORT itemId, MenuItemState state) override;
    void UncheckMenuItem(USHORT itemId) override;
    void StartTimer(ULONG timerId, ULONG periodMilliseconds) override;
    void SetViewerPageEntry(ULONG index) override;
    void StoreWindowState(const char* key) override;

  private:
    HWND WindowSavedAs(const char* key) const;

    AppState& state_;
};

// Sets or clears a check mark (MIA_CHECKED) of an item anywhere in a menu.
void SetMenuCheck(HWND menu, USHORT itemId, bool checked);
bool MenuItemChecked(HWND menu, USHORT itemId);
