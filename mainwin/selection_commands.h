// Marking in the file pane: Mark All and UnMark All, and the selection line
// that follows the user's marks.
#pragma once

#include <os2.h>

struct AppState;

// Posted to the client by SelectionChanged; the handler calls
// RecountSelection.
inline constexpr ULONG kMsgRecountSelection = WM_USER + 0x120;

// Marks every record of the file pane except directories and shows the
// totals. The marks are set in the records directly, so the container
// reports none of them.
void MarkAllFiles(AppState& state);
// Removes every mark of the file pane.
void UnMarkAllFiles(AppState& state);

// CN_EMPHASIS with a changed mark: the selection line is counted anew once
// the notifications of this change are through, so a range of 10,000
// records costs one count and not 10,000.
void SelectionChanged(AppState& state);
// Counts the marked records of the file pane and writes the selection line.
void RecountSelection(AppState& state);
