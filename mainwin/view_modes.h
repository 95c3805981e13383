// The view, sort and filter commands of the file pane: each applies its
// choice to the file list and keeps the menu bar's marks in step.
#pragma once

#include <os2.h>

struct AppState;

// Runs a view (4201-4205), sort (4206-4209, 4214-4217) or filter (4210,
// 4211) command; false for any other id.
bool RunViewModeCommand(AppState& state, USHORT commandId);
