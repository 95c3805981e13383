// The layout operations of the main client area.
#include "panels/layout.h"

#include <utility>

#include "panels/container_pane.h"
#include "state/app_state.h"

namespace {

// A bit of settings.toolBarPos that is set when the bars are vertical; FitBar reads it and
// FlipToolBar flips it.
constexpr ULONG kVerticalBars = 0x01;
// A bit of toolBarPos that ToggleToolBar sets when it hides the tool bar; showing the bar clears
// every bit except kVerticalBars.
constexpr ULONG kToolBarHidden = 0x02;
// The menu item whose check mark follows whether the tool bar is shown.
constexpr USHORT kToolBarMenuItem = 4402;
// A parameter button narrower than this marks the tool bar as hidden.
constexpr USHORT kHiddenButtonWidth = 3;

SWP ClientSize(const AppState& state) {
    SWP client{};
    WinQueryWindowPos(state.client, &client);
    return client;
}

// The fit rule of Relayout: each bar keeps the orientation its grid has.
BarGrid Refit(BarGrid grid, USHORT count, USHORT width, USHORT height, LONG size,
              const SWP& client) {
    return FitBarGrid(OrientationOf(grid), count, width, height, size, client.cx, client.cy);
}

// Both panes get the same height. A pane receives its share only once it exists, but the layout
// state is updated either way.
void StoreShares(AppState& state, const PaneSplit& split) {
    LayoutState& layout = state.layout;
    layout.leftShare = split.leftShare;
    layout.rightShare = split.rightShare;
    layout.treePaneHeight = split.paneHeight;
    layout.filePaneHeight = split.paneHeight;
    if (state.treePane != nullptr)
        state.treePane->SetPlacement(layout.leftShare, layout.treePaneHeight);
    if (state.filePane != nullptr)
        state.filePane->SetPlacement(layout.rightShare, layout.filePaneHeight);
}

// The tool bar is refitted for its current grid's cell count, so a 2×5 grid passes 10, while the
// drive bar is refitted for its button count. The new tool grid goes into the drive bar's inset
// parameters, and both bar thicknesses are recomputed from the new grids.
void RefitBars(AppState& state, const SWP& client) {
    LayoutState& layout = state.layout;
    BarGrid tool =
        Refit({static_cast<USHORT>(layout.toolRows), static_cast<USHORT>(layout.toolColumns)},
              layout.toolButtonCount, layout.toolButtonWidth, layout.toolButtonHeight,
              layout.toolRows * layout.toolColumns, client);
    BarGrid drive =
        Refit({static_cast<USHORT>(layout.driveRows), static_cast<USHORT>(layout.driveColumns)},
              layout.driveButtonCount, layout.driveButtonWidth, layout.driveButtonHeight,
              layout.driveButtonCount, client);
    layout.toolRows = static_cast<SHORT>(tool.rows);
    layout.toolColumns = static_cast<SHORT>(tool.columns);
    layout.driveRows = static_cast<SHORT>(drive.rows);
    layout.driveColumns = static_cast<SHORT>(drive.columns);
    if (state.driveBarParameters != nullptr) {
        state.driveBarParameters->insetRows = tool.rows;
        state.driveBarParameters->insetColumns = tool.columns;
    }
    if (state.toolBar != nullptr)
        layout.toolPair = BarThickness(*state.toolBar, tool.rows, tool.columns);
    if (state.driveBar != nullptr)
        layout.drivePair = BarThickness(*state.driveBar, drive.rows, drive.columns);
}

// `checked` is MIA_CHECKED or 0.
void SetToolBarItemCheck(const AppState& state, USHORT checked) {
    // MPFROM2SHORT with TRUE also searches submenus for the item, and the MIA_CHECKED mask limits
    // the change to the check attribute.
    WinSendMsg(state.menu, MM_SETITEMATTR, MPFROM2SHORT(kToolBarMenuItem, TRUE),
               MPFROM2SHORT(MIA_CHECKED, checked));
}

// A resize of the frame by one pixel and back makes the client hear WM_SIZE,
// whose Relayout recomputes the drive bar's insets and the panes' shares.
void NudgeFrame(const AppState& state) {
    // The second call restores the old size, so the frame ends up exactly as it was.
    SWP frame{};
    WinQueryWindowPos(state.frame, &frame);
    WinSetWindowPos(state.frame, NULLHANDLE, frame.x, frame.y, frame.cx + 1, frame.cy, SWP_SIZE);
    WinSetWindowPos(state.frame, NULLHANDLE, frame.x, frame.y, frame.cx, frame.cy, SWP_SIZE);
}

}  // namespace

// The width left after both bars is split in proportion to the shares, using 64-bit arithmetic so
// that available×leftShare cannot overflow. The right pane takes the remainder, so the two always
// add up to `available`. For example, 600 with shares of 100 and 200 gives 200 and 400.
PaneSplit SplitShares(LONG referenceWidth, LONG referenceHeight, LONG leftShare, LONG rightShare,
                      BarPair toolPair, BarPair drivePair) {
    const LONG available = referenceWidth - toolPair.width - drivePair.width;
    const LONGLONG shares = static_cast<LONGLONG>(leftShare) + rightShare;
    PaneSplit split;
    // Shares that add up to 0 come from a client no wider than the bars at
    // start-up; they split like a first start instead of dividing by 0.
    split.leftShare = shares != 0
                          ? static_cast<LONG>(available * static_cast<LONGLONG>(leftShare) / shares)
                          : available / 3;
    split.rightShare = available - split.leftShare;
    split.paneHeight = referenceHeight - toolPair.height - drivePair.height;
    return split;
}

// Fits a full bar of `buttonCount` buttons, in the orientation stored in the settings, against the
// current client size, and writes the grid back through `rows` and `columns`.
void FitBar(const AppState& state, USHORT buttonCount, USHORT buttonWidth, USHORT buttonHeight,
            SHORT& rows, SHORT& columns) {
    SWP client = ClientSize(state);
    BarOrientation orientation = (state.settings.toolBarPos & kVerticalBars) != 0
                                     ? BarOrientation::kVertical
                                     : BarOrientation::kHorizontal;
    BarGrid grid = FitBarGrid(orientation, buttonCount, buttonWidth, buttonHeight, buttonCount,
                              client.cx, client.cy);
    rows = static_cast<SHORT>(grid.rows);
    columns = static_cast<SHORT>(grid.columns);
}

// Each bar is placed only once it is flagged ready and exists, and its thickness is stored then. A
// bar that is not yet ready keeps its earlier thickness in the reserved sums. The panes are laid
// out only when both are ready and exist.
void PlaceAll(AppState& state) {
    LayoutState& layout = state.layout;
    if (state.readyFlags.AllSet(kReadyDriveBar) && state.driveBar != nullptr)
        layout.drivePair = PlaceBar(*state.driveBar);
    if (state.readyFlags.AllSet(kReadyToolBar) && state.toolBar != nullptr)
        layout.toolPair = PlaceBar(*state.toolBar);
    if (!state.readyFlags.AllSet(kReadyTreePane | kReadyFilePane) || state.treePane == nullptr ||
        state.filePane == nullptr) {
        return;
    }
    const LONG reservedWidth = layout.drivePair.width + layout.toolPair.width;
    const LONG reservedHeight = layout.drivePair.height + layout.toolPair.height;
    state.treePane->Layout(reservedWidth, reservedHeight);
    state.filePane->Layout(reservedWidth, reservedHeight);
}

// The bars are refitted first, because SplitShares subtracts the thicknesses that RefitBars has
// just stored; the shares are computed next, and placement comes last.
void Relayout(AppState& state) {
    RefitBars(state, ClientSize(state));
    const LayoutState& layout = state.layout;
    StoreShares(state, SplitShares(layout.referenceWidth, layout.referenceHeight, layout.leftShare,
                                   layout.rightShare, layout.toolPair, layout.drivePair));
    PlaceAll(state);
}

// Swapping rows and columns turns a 1×10 grid into a 10×1 grid before Relayout, since Refit keeps
// the orientation each grid already has.
void FlipToolBar(AppState& state) {
    state.settings.toolBarPos ^= kVerticalBars;
    LayoutState& layout = state.layout;
    std::swap(layout.toolRows, layout.toolColumns);
    std::swap(layout.driveRows, layout.driveColumns);
    Relayout(state);
}

// A button width below 3 counts as hidden. The toggle shows the bar by restoring the stored button
// sizes, or hides it with zero sizes, and the drive bar's inset base follows either way. Showing
// the bar keeps only the vertical bit of toolBarPos.
void ToggleToolBar(AppState& state) {
    if (state.toolBarParameters == nullptr)
        return;
    BarParameters& tool = *state.toolBarParameters;
    const bool show = tool.buttonWidth < kHiddenButtonWidth;
    tool.buttonWidth = show ? state.layout.toolButtonWidth : 0;
    tool.buttonHeight = show ? state.layout.toolButtonHeight : 0;
    if (state.driveBarParameters != nullptr) {
        state.driveBarParameters->insetBaseWidth = tool.buttonWidth;
        state.driveBarParameters->insetBaseHeight = tool.buttonHeight;
    }
    SetToolBarItemCheck(state, show ? MIA_CHECKED : 0);
    if (show)
        state.settings.toolBarPos &= kVerticalBars;
    else
        state.settings.toolBarPos |= kToolBarHidden;
    PlaceAll(state);
    // PlaceAll has already placed the bars with the new sizes; the nudge still has to bring the
    // insets and shares up to date.
    NudgeFrame(state);
}

void MoveDivider(AppState& state, DividerDirection direction) {
    LayoutState& layout = state.layout;
    LONG& shrinking = direction == DividerDirection::kRight ? layout.rightShare : layout.leftShare;
    LONG& growing = direction == DividerDirection::kRight ? layout.leftShare : layout.rightShare;
    // A shrinking share of kDividerStep or less stops the move, so a share never drops below 1
    // through this path; the pane height stays unchanged.
    if (shrinking > kDividerStep) {
        shrinking -= kDividerStep;
        growing += kDividerStep;
    }
    StoreShares(state, {layout.leftShare, layout.rightShare, layout.treePaneHeight});
    PlaceAll(state);
}
