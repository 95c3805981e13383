// What loading and saving the settings do to windows: the main window
// implements this; tests record the calls.
#pragma once

#include <os2.h>

#include <string>

enum class MenuItemState { Enabled, Disabled };

class SettingsEffects {
  public:
    virtual ~SettingsEffects() = default;

    // Both the main menu and the pop-up menu hold the item.
    virtual void SetMenuItemText(USHORT itemId, const std::string& text) = 0;
    virtual void SetMenuItemState(USHORT itemId, MenuItemState state) = 0;
    // The menu resource has the item checked; the settings only remove marks.
    virtual void UncheckMenuItem(USHORT itemId) = 0;
    // A timer on the main window's client.
    virtual void StartTimer(ULONG timerId, ULONG periodMilliseconds) = 0;
    // The entry the settings notebook's viewer page selects when it opens.
    virtual void SetViewerPageEntry(ULONG index) = 0;
    // WinStoreWindowPos under application "Brevanto" for the window saved as
    // `key` ("Position", "AltPosition", "Directories", "Files", "StatusBar1",
    // "StatusBar2", "Toolbar", "Drivebar").
    virtual void StoreWindowState(const char* key) = 0;
};
