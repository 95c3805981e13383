#include "panels/window_parts.h"

#include "panels/button_bar.h"
#include "panels/container_pane.h"
#include "panels/drive_bar.h"
#include "panels/layout.h"
#include "panels/main_frame.h"
#include "panels/status_lines.h"
#include "panels/tool_bar.h"
#include "state/app_state.h"

namespace {

constexpr PCSZ kClientClass = "Brevanto";
constexpr PCSZ kTitle = "Brevanto";
constexpr ULONG kMainWindowId = 1000;
constexpr ULONG kTreePaneId = 200;
constexpr ULONG kFilePaneId = 300;

ContainerPane& PaneOf(AppState& state, Pane pane) {
    return pane == Pane::kTree ? *state.treePane : *state.filePane;
}

BarGrid ToolGrid(const AppState& state) {
    return {static_cast<USHORT>(state.layout.toolRows),
            static_cast<USHORT>(state.layout.toolColumns)};
}

}  // namespace

void CreateMainFrame(AppState& state, ULONG frameFlags, PFNWP clientProcedure) {
    state.mainFrame =
        new MainFrame(state.hab, frameFlags, kClientClass, clientProcedure, kTitle, kMainWindowId);
    state.frame = state.mainFrame->FrameWindow();
    state.client = state.mainFrame->ClientWindow();
}

void CreateStatusLines(AppState& state) {
    state.statusLines = new StatusLines(state.frame, state.client, StatusLineCount::kTwo);
}

HWND StatusLineWindow(const AppState& state, int line) {
    if (state.statusLines == nullptr)
        return NULLHANDLE;
    return line == 1 ? state.statusLines->Line1Window() : state.statusLines->Line2Window();
}

void SetStatusLine2Text(AppState& state, const std::string& text) {
    state.statusLines->SetLine2Text(text);
}

void CreateToolBar(AppState& state) {
    LayoutState& layout = state.layout;
    FitBar(state, layout.toolButtonCount, layout.toolButtonWidth, layout.toolButtonHeight,
           layout.toolRows, layout.toolColumns);
    state.toolBarParameters = new BarParameters(
        ToolBarParameters(layout.toolButtonWidth, layout.toolButtonHeight, ToolGrid(state)));
    state.toolBar = new ButtonBar(state.client, kToolBarBaseId, *state.toolBarParameters);
    layout.toolPair = BarThickness(*state.toolBar, static_cast<USHORT>(layout.toolRows),
                                   static_cast<USHORT>(layout.toolColumns));
    state.toolBarWindow = state.toolBar->BarWindow();
}

void CreateDriveBar(AppState& state) {
    LayoutState& layout = state.layout;
    BarGrid grid{static_cast<USHORT>(layout.driveRows), static_cast<USHORT>(layout.driveColumns)};
    state.driveBarParameters = new BarParameters(
        DriveBarParameters(state.driveTable.front().data(), layout.driveButtonCount, grid,
                           *state.toolBarParameters, ToolGrid(state)));
    state.driveBar = new ButtonBar(state.client, kDriveBarBaseId, *state.driveBarParameters);
    SubclassDriveButtons(*state.driveBar);
    layout.drivePair = BarThickness(*state.driveBar, grid.rows, grid.columns);
    state.driveBarWindow = state.driveBar->BarWindow();
}

void DestroyDriveBar(AppState& state) {
    delete state.driveBar;
    delete state.driveBarParameters;
    state.driveBar = nullptr;
    state.driveBarParameters = nullptr;
    state.driveBarWindow = NULLHANDLE;
}

void CreatePane(AppState& state, Pane pane) {
    const LayoutState& layout = state.layout;
    PaneShares shares;
    shares.widthDenominator = layout.referenceWidth;
    shares.heightDenominator = layout.referenceHeight;
    if (pane == Pane::kTree) {
        shares.widthNumerator = layout.leftShare;
        shares.heightNumerator = layout.treePaneHeight;
        state.treePane = new ContainerPane(state.client, kTreePaneId, shares, " ");
        state.treeContainer = state.treePane->ContainerWindow();
        state.treeTitle = state.treePane->TitleWindow();
        return;
    }
    shares.horizontal = HorizontalAnchor::kRight;
    shares.widthNumerator = layout.rightShare;
    shares.heightNumerator = layout.filePaneHeight;
    state.filePane = new ContainerPane(state.client, kFilePaneId, shares, state.sourcePath);
    state.fileContainer = state.filePane->ContainerWindow();
    state.fileTitle = state.filePane->TitleWindow();
}

void SetPaneTitle(AppState& state, Pane pane, const std::string& text) {
    PaneOf(state, pane).SetTitle(text);
}

void SetPaneTitleFont(AppState& state, Pane pane, const std::string& font) {
    PaneOf(state, pane).SetTitleFont(font);
}

void SetPaneTitleColours(AppState& state, Pane pane, ULONG foreground, ULONG background) {
    PaneOf(state, pane).SetTitleColours(foreground, background);
}
