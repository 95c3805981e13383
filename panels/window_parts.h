// Start-up and the drive list build the main window's frame, status lines,
// bars and panes through these; the events reach the titles and status
// line 2 through them.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

enum class Pane { kTree, kFiles };

// The standard frame with class "Brevanto", title "Brevanto", resource 1000.
void CreateMainFrame(AppState& state, ULONG frameFlags, PFNWP clientProcedure);

// Status lines 598 and 599 as frame controls under the client.
void CreateStatusLines(AppState& state);
HWND StatusLineWindow(const AppState& state, int line);
void SetStatusLine2Text(AppState& state, const std::string& text);

// The tool bar (buttons 101-118) fitted to the client at start-up.
void CreateToolBar(AppState& state);
// The drive bar (buttons 401-) labelled from state.driveTable, for the rows
// and columns in state.layout, its buttons subclassed as drop targets.
void CreateDriveBar(AppState& state);
void DestroyDriveBar(AppState& state);

// A pane from the reference size and its share: the tree titled " ", the
// files titled with the source path.
void CreatePane(AppState& state, Pane pane);
void SetPaneTitle(AppState& state, Pane pane, const std::string& text);
void SetPaneTitleFont(AppState& state, Pane pane, const std::string& font);
void SetPaneTitleColours(AppState& state, Pane pane, ULONG foreground, ULONG background);
