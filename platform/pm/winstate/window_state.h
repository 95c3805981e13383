// WinStoreWindowPos / WinRestoreWindowPos: a real window's position, size,
// show state and own presentation parameters, to and from the saved-state
// record of the user profile.
#pragma once

#include "prf/saved_window_state.h"

#include <os2.h>

#include <optional>

namespace pm {

// What the window looks like now; nullopt for a window that does not exist.
std::optional<os2prf::SavedWindowState> CaptureWindowState(HWND hwnd);
// Gives the window the saved presentation parameters, position, size and
// minimized or maximized state. Visibility is left to the caller, which
// shows the window when it is ready.
bool ApplyWindowState(HWND hwnd, const os2prf::SavedWindowState& state);

}  // namespace pm
