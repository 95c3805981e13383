// Plain versions of the frame, panes and bars that let the program run
// before the full pieces are connected: plain panes, no bars, no status
// lines.
#include "mainwin/window_parts.h"

#include "app/app_state.h"

namespace {

constexpr PCSZ kClientClass = "Brevanto";
constexpr PCSZ kTitle = "Brevanto";
constexpr ULONG kMainWindowId = 1000;
constexpr ULONG kTreePaneId = 200;
constexpr ULONG kFilePaneId = 300;
constexpr ULONG kTitleOffset = 1;
constexpr ULONG kContainerOffset = 2;
constexpr LONG kTitleHeight = 17;

struct PaneWindows {
    HWND frame;
    HWND title;
    HWND container;
};

PaneWindows CreatePaneWindows(HWND parent, ULONG baseId, const std::string& title) {
    PaneWindows pane{};
    pane.container = WinCreateWindow(
        parent, WC_CONTAINER, "", WS_CLIPSIBLINGS | WS_PARENTCLIP | CCS_MULTIPLESEL | CCS_READONLY,
        0, 0, 100, 100, parent, HWND_TOP, baseId + kContainerOffset, nullptr, nullptr);
    pane.title =
        WinCreateWindow(parent, WC_STATIC, title.c_str(),
                        WS_CLIPSIBLINGS | WS_PARENTCLIP | SS_TEXT | DT_LEFT | DT_VCENTER, 0, 0, 100,
                        100, parent, HWND_BOTTOM, baseId + kTitleOffset, nullptr, nullptr);
    pane.frame = WinCreateWindow(parent, WC_STATIC, "", SS_FGNDFRAME, 0, 0, 100, 100, parent,
                                 HWND_BOTTOM, baseId, nullptr, nullptr);
    return pane;
}

void PlacePane(HWND parent, ULONG baseId, LONG x, LONG width, LONG height) {
    constexpr ULONG kFlags = SWP_SIZE | SWP_MOVE | SWP_SHOW;
    WinSetWindowPos(WinWindowFromID(parent, baseId), HWND_BOTTOM, x, 0, width, height, kFlags);
    WinSetWindowPos(WinWindowFromID(parent, baseId + kTitleOffset), HWND_BOTTOM, x + 1,
                    height - kTitleHeight - 1, width - 2, kTitleHeight, kFlags);
    WinSetWindowPos(WinWindowFromID(parent, baseId + kContainerOffset), HWND_BOTTOM, x + 1, 1,
                    width - 2, height - kTitleHeight - 2, kFlags);
}

HWND PaneTitle(const AppState& state, Pane pane) {
    return pane == Pane::kTree ? state.treeTitle : state.fileTitle;
}

void SetColour(HWND window, ULONG presParam, ULONG rgb) {
    BYTE bgr[3] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                   static_cast<BYTE>(rgb >> 16)};
    WinSetPresParam(window, presParam, sizeof bgr, bgr);
}

}  // namespace

void CreateMainFrame(AppState& state, ULONG frameFlags, PFNWP clientProcedure) {
    WinRegisterClass(state.hab, kClientClass, clientProcedure,
                     CS_SIZEREDRAW | CS_CLIPSIBLINGS | CS_CLIPCHILDREN, 8);
    state.frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, kClientClass, kTitle, 0,
                                     NULLHANDLE, kMainWindowId, &state.client);
}

void CreateStatusLines(AppState&) {}

HWND StatusLineWindow(const AppState&, int) {
    return NULLHANDLE;
}

void SetStatusLine2Text(AppState& state, const std::string& text) {
    WinSetWindowText(StatusLineWindow(state, 2), text.c_str());
}

void CreateToolBar(AppState& state) {
    state.layout.toolPair = {};
}

void CreateDriveBar(AppState& state) {
    state.layout.drivePair = {};
}

void DestroyDriveBar(AppState&) {}

HWND DriveBarButton(const AppState&, ULONG) {
    return NULLHANDLE;
}

void CreatePane(AppState& state, Pane pane) {
    if (pane == Pane::kTree) {
        PaneWindows tree = CreatePaneWindows(state.client, kTreePaneId, " ");
        state.treeContainer = tree.container;
        state.treeTitle = tree.title;
        return;
    }
    PaneWindows files = CreatePaneWindows(state.client, kFilePaneId, state.sourcePath);
    state.fileContainer = files.container;
    state.fileTitle = files.title;
}

void SetPaneTitle(AppState& state, Pane pane, const std::string& text) {
    WinSetWindowText(PaneTitle(state, pane), text.c_str());
}

void SetPaneTitleFont(AppState& state, Pane pane, const std::string& font) {
    WinSetPresParam(PaneTitle(state, pane), PP_FONTNAMESIZE, font.size() + 1,
                    const_cast<char*>(font.c_str()));
}

void SetPaneTitleColours(AppState& state, Pane pane, ULONG foreground, ULONG background) {
    SetColour(PaneTitle(state, pane), PP_FOREGROUNDCOLOR, foreground);
    SetColour(PaneTitle(state, pane), PP_BACKGROUNDCOLOR, background);
}

void ShowSourceDrive(AppState& state, ULONG drive) {
    state.sourceDrive = drive;
    SetPaneTitle(state, Pane::kTree, std::string(1, static_cast<char>('@' + drive)) + ":\\");
}

void ShowDestination(AppState& state, ULONG drive, const std::string& path) {
    state.destinationDrive = drive;
    state.destinationPath = path;
}

void ShowSelection(AppState&, ULONG, ULONGLONG) {}

void FitBar(const AppState& state, USHORT buttonCount, USHORT buttonWidth, USHORT buttonHeight,
            SHORT& rows, SHORT& columns) {
    (void)state;
    (void)buttonWidth;
    (void)buttonHeight;
    rows = 1;
    columns = static_cast<SHORT>(buttonCount);
}

void PlaceAll(AppState& state) {
    if (!state.readyFlags.AllSet(kReadyTreePane | kReadyFilePane))
        return;
    SWP client{};
    WinQueryWindowPos(state.client, &client);
    LONG shares = state.layout.leftShare + state.layout.rightShare;
    LONG treeWidth = shares > 0 ? client.cx * state.layout.leftShare / shares : client.cx / 3;
    PlacePane(state.client, kTreePaneId, 0, treeWidth, client.cy);
    PlacePane(state.client, kFilePaneId, treeWidth, client.cx - treeWidth, client.cy);
}

void Relayout(AppState& state) {
    PlaceAll(state);
}

void FlipToolBar(AppState& state) {
    state.settings.toolBarPos ^= 0x01;
    Relayout(state);
}

void ToggleToolBar(AppState& state) {
    state.settings.toolBarPos ^= 0x02;
    PlaceAll(state);
}

void MoveDivider(AppState& state, DividerDirection direction) {
    LONG& losing =
        direction == DividerDirection::kRight ? state.layout.rightShare : state.layout.leftShare;
    LONG& gaining =
        direction == DividerDirection::kRight ? state.layout.leftShare : state.layout.rightShare;
    if (losing > 15) {
        losing -= 15;
        gaining += 15;
    }
    PlaceAll(state);
}
