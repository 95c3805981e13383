// The context menu of both panes: a second copy of menu 1000 that pops up
// at the pointer and shows what the menu bar shows.
#pragma once

#include <os2.h>

struct AppState;

// Gives the context menu the menu bar's texts, check marks and enabled
// states, then pops it up just below the pointer. The chosen item reaches
// the client as an ordinary command.
void ShowContextMenu(AppState& state);

// Copies the text, check mark and enabled state of every command item.
void MirrorMenuBar(HWND menuBar, HWND contextMenu);
