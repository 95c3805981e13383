// Starting outside programs on the file the user points at: its viewer by
// extension, programs and command files themselves, the editor, the search
// tool, the eight user programs, printing and a desktop object.
#pragma once

#include <os2.h>

#include <string>

#include "panels/file_record.h"

struct AppState;

// Enter on a file of the file pane (never a directory).
void OpenFile(AppState& state, FileRecord* record);
// The marked file with the "zip" viewer of the table; nothing without one.
void ForceZipViewer(AppState& state);
void EditFile(AppState& state);
void RunSearchTool(AppState& state);
// n = 1 to 8.
void RunUserProgram(AppState& state, ULONG number);
void PrintFile(AppState& state);
void CreateDesktopObject(AppState& state);
