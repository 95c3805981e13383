// Creation, the refresh timers and closing of the main window.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

inline constexpr ULONG kMainMenuId = 1000;
// Posted by the object window when asked to refresh after a drop.
inline constexpr ULONG kMsgRefreshPanes = WM_USER + 0x100;
// Sent by a copy or move: mp1 points at a std::string for the source status
// line, or is null to put back the line's own text.
inline constexpr ULONG kMsgCopyStatus = WM_USER + 0x101;
// Sent by a copy that created directories on the source drive: the tree is
// rebuilt along the source path.
inline constexpr ULONG kMsgShowSourcePath = WM_USER + 0x102;

void OnCreate(AppState& state, HWND client);
void OnTimer(AppState& state, ULONG timerId);
// The source drive's free space, the tree along the source path, the file
// list refilled and the selection line.
void RefreshPanes(AppState& state);
void ShowCopyStatus(AppState& state, const std::string* text);
void ShowSourcePathInTree(AppState& state);
// Saves every setting and window state; the default processing then ends
// the loop.
void OnClose(AppState& state);
