// The main client area's layout: the tool bar and the drive bar along the top
// or the right edge, the tree pane and the file pane side by side below or
// beside them, split by a divider held as two shares of the reference width.
// All of it runs on the main thread.
#pragma once

#include <os2.h>

#include "panels/button_bar.h"

struct AppState;

enum class DividerDirection { kRight, kLeft };

// The divider moves by this many reference units.
inline constexpr LONG kDividerStep = 15;

// The panes' shares after the bars changed: the left share keeps its ratio
// to the right one, both add up to the reference width less the vertical bars.
struct PaneSplit {
    LONG leftShare = 0;
    LONG rightShare = 0;
    LONG paneHeight = 0;

    bool operator==(const PaneSplit&) const = default;
};
PaneSplit SplitShares(LONG referenceWidth, LONG referenceHeight, LONG leftShare, LONG rightShare,
                      BarPair toolPair, BarPair drivePair);

// The fit rule of start-up and of the drive list builds: the orientation from
// ToolBarPos bit 0 and S = the button count, against the current client size.
void FitBar(const AppState& state, USHORT buttonCount, USHORT buttonWidth, USHORT buttonHeight,
            SHORT& rows, SHORT& columns);

// Places both bars, then both panes once they exist.
void PlaceAll(AppState& state);
// Refits both bars to the client size, re-splits the panes and places all;
// every resize of the client runs it.
void Relayout(AppState& state);
// Turns both bars between the top edge and the right edge.
void FlipToolBar(AppState& state);
// Hides the tool bar, or shows it again, and keeps menu item 4402 in step.
void ToggleToolBar(AppState& state);
// Moves the divider by kDividerStep unless the shrinking pane has no more.
void MoveDivider(AppState& state, DividerDirection direction);
