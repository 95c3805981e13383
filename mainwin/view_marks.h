// The check marks of the view, sort and filter items in the menu bar and
// the context menu.
#pragma once

#include <os2.h>

struct AppState;

// The items of menu 1000 that show the file pane's view and filters.
inline constexpr USHORT kDetailsViewItem = 4201;
inline constexpr USHORT kDetailHeadingsItem = 4202;
inline constexpr USHORT kIconsViewItem = 4203;
inline constexpr USHORT kFlowedViewItem = 4204;
inline constexpr USHORT kNameViewItem = 4205;
inline constexpr USHORT kShowSystemFilesItem = 4210;
inline constexpr USHORT kShowHiddenFilesItem = 4211;
// The filter mask's bits that list hidden and system files.
inline constexpr ULONG kHiddenFilesBit = 0x02;
inline constexpr ULONG kSystemFilesBit = 0x04;

enum class MenuKind { kMenuBar, kContextMenu };

// Marks the items of a view code; 4202 is disabled except in view 1.
void SetViewMarks(HWND menu, ULONG viewCode);
// Stores the sort code and marks its item; for the menu bar the file list
// is sorted now.
void SetSortMarks(AppState& state, ULONG sortCode, MenuKind kind);
// The sort code (1-8) of a sort menu item; 0 for any other item.
ULONG SortCodeOfItem(USHORT itemId);
// The applied view and sort at start-up, before the first fill.
void ApplyStoredViewAndSort(AppState& state);
