// The client window procedure of the main window: one handler per message.
#pragma once

#include <os2.h>

struct AppState;

// The state the procedure works on; set before the frame is created.
void SetMainWindowState(AppState& state);

MRESULT EXPENTRY MainWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline constexpr ULONG kKeysHelpPanel = 1200;
