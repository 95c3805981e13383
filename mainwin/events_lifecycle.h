// Creation, the refresh timers and closing of the main window.
#pragma once

#include <os2.h>

struct AppState;

inline constexpr ULONG kMainMenuId = 1000;

void OnCreate(AppState& state, HWND client);
void OnTimer(AppState& state, ULONG timerId);
// Saves every setting and window state; the default processing then ends
// the loop.
void OnClose(AppState& state);
