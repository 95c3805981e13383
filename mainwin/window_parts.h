// What start-up, the commands and the events ask of the main window's frame,
// panes, bars and status lines. The pieces themselves live in their own
// files; this is the one place the main window reaches them through.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

enum class Pane { kTree, kFiles };
enum class DividerDirection { kRight, kLeft };

// The standard frame with class "Brevanto", title "Brevanto", resource 1000.
void CreateMainFrame(AppState& state, ULONG frameFlags, PFNWP clientProcedure);

// Status lines 598 and 599 as frame controls under the client.
void CreateStatusLines(AppState& state);
HWND StatusLineWindow(const AppState& state, int line);
void SetStatusLine2Text(AppState& state, const std::string& text);

// The tool bar (buttons 101-118) for the rows and columns of the fit rule.
void CreateToolBar(AppState& state);
// The drive bar (buttons 401-) from state.driveTable; the old one goes first.
void CreateDriveBar(AppState& state);
void DestroyDriveBar(AppState& state);
HWND DriveBarButton(const AppState& state, ULONG index);

// A pane from the reference size and its share: the tree titled " ", the
// files titled with the source path.
void CreatePane(AppState& state, Pane pane);
void SetPaneTitle(AppState& state, Pane pane, const std::string& text);
void SetPaneTitleFont(AppState& state, Pane pane, const std::string& font);
void SetPaneTitleColours(AppState& state, Pane pane, ULONG foreground, ULONG background);

// The text builders of the status lines and the tree pane's title; they also
// keep the source drive and the destination in the state.
void ShowSourceDrive(AppState& state, ULONG drive);
void ShowDestination(AppState& state, ULONG drive, const std::string& path);
void ShowSelection(AppState& state, ULONG count, ULONGLONG bytes);

// Fit rule for the start-up and drive list builds: orientation from
// ToolBarPos bit 0, S = n.
void FitBar(const AppState& state, USHORT buttonCount, USHORT buttonWidth, USHORT buttonHeight,
            SHORT& rows, SHORT& columns);

void PlaceAll(AppState& state);
void Relayout(AppState& state);
void FlipToolBar(AppState& state);
void ToggleToolBar(AppState& state);
void MoveDivider(AppState& state, DividerDirection direction);
