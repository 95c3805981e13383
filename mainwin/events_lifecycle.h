// Creation, the refresh timers and closing of the main window.
#pragma once

#include <os2.h>

struct AppState;

inline constexpr ULONG kMainMenuId = 1000;
// Posted by the object window when asked to refresh after a drop, and by a
// refill or an expansion that met a directory gone or that cannot be read;
// mp1 is an error code to show first, or 0.
inline constexpr ULONG kMsgRefreshPanes = WM_USER + 0x100;

void OnCreate(AppState& state, HWND client);
void OnTimer(AppState& state, ULONG timerId);
// The source drive's free space, the tree along the source path, the file
// list refilled and the selection line; a source directory that is gone
// gives way to its nearest parent that can be listed.
void RefreshPanes(AppState& state);
// Saves every setting and window state; the default processing then ends
// the loop.
void OnClose(AppState& state);
