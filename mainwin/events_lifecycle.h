// Creation, the refresh timers and closing of the main window.
#pragma once

#include <os2.h>

#include <string>

#include "state/program_windows.h"

struct AppState;

inline constexpr ULONG kMainMenuId = 1000;

void OnCreate(AppState& state, HWND client);
void OnTimer(AppState& state, ULONG timerId);
// The source drive's free space, the tree along the source path, the file
// list refilled and the selection line; a source directory that is gone
// gives way to its nearest parent that can be listed.
void RefreshPanes(AppState& state);
void ShowCopyStatus(AppState& state, const std::string* text);
void ShowSourcePathInTree(AppState& state);
// Saves every setting and window state; the default processing then ends
// the loop.
void OnClose(AppState& state);
