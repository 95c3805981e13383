// The directory the program was started in holds its profile and its
// temporary files, and started programs inherit it.
#pragma once

struct AppState;

// Makes the start drive current, and its start directory current on it.
void MakeStartDirectoryCurrent(const AppState& state);
