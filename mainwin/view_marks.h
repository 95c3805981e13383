// The check marks of the view, sort and filter items in the menu bar and
// the context menu.
#pragma once

#include <os2.h>

struct AppState;

enum class MenuKind { kMenuBar, kContextMenu };

// Marks the items of a view code; 4202 is disabled except in view 1.
void SetViewMarks(HWND menu, ULONG viewCode);
// Stores the sort code and marks its item; for the menu bar the file list
// is sorted now.
void SetSortMarks(AppState& state, ULONG sortCode, MenuKind kind);
// The applied view and sort at start-up, before the first fill.
void ApplyStoredViewAndSort(AppState& state);
