// WM_COMMAND of the main window: the busy gate, the drive bar buttons and
// the commands of the menu, the accelerators and the tool bar.
#pragma once

#include <os2.h>

struct AppState;

void OnCommand(AppState& state, USHORT commandId);
