// The Help menu's commands that the main window carries out itself. Without
// a help instance the help commands send to no window and nothing happens.
#pragma once

struct AppState;

// The main window's extended help panel.
void ShowGeneralHelp(AppState& state);
// The help manager's own panel on using help.
void ShowUsingHelp(AppState& state);
// The keys panel, which the help manager asks the client for.
void ShowKeysHelp(AppState& state);
// Where to turn with questions and fault reports.
void ShowContactInformation(AppState& state);
