// A window's saved state in the user profile, independent of any window:
// what WinStoreWindowPos keeps and WinRestoreWindowPos gives back.
#pragma once

#include <os2.h>

#include <optional>
#include <string>
#include <vector>

namespace os2prf {

enum class WindowShowState : ULONG { Normal = 0, Minimized = 1, Maximized = 2, Hidden = 3 };

// Position and size in the parent's coordinates (origin lower left).
struct WindowRect {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;

    bool operator==(const WindowRect&) const = default;
};

// One presentation parameter (a font name, a colour) as its id and raw bytes.
struct SavedPresParam {
    ULONG id = 0;
    std::string value;

    bool operator==(const SavedPresParam&) const = default;
};

struct SavedWindowState {
    WindowRect position;         // as shown when stored
    WindowRect restorePosition;  // where "restore" puts a minimized or maximized window
    WindowShowState state = WindowShowState::Normal;
    std::vector<SavedPresParam> presParams;

    bool operator==(const SavedWindowState&) const = default;
};

// Stores under (application, key) of the user profile; false when the profile
// cannot be written.
bool StoreSavedWindowState(const char* application, const char* key, const SavedWindowState& state);

// None when nothing is stored under the key or the stored record is damaged.
std::optional<SavedWindowState> QuerySavedWindowState(const char* application, const char* key);

// The stored byte form, exposed for tests of damaged records.
std::string EncodeSavedWindowState(const SavedWindowState& state);
std::optional<SavedWindowState> DecodeSavedWindowState(std::string_view bytes);

}  // namespace os2prf
