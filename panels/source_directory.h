// Keeping the source directory one the panes can show: a directory that is
// gone or cannot be read never leaves the file pane empty with a title that
// names it.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

// "C:" and a drive-relative directory, "C:\" for the root.
std::string SourcePathText(ULONG drive, const std::string& directory);

// Main thread. Makes `directory` (drive-relative) of the source drive the
// source directory everywhere: the tree, the file list, the file pane's title
// and the status lines. A destination that lay in a directory the source
// left because it was gone follows it there.
void MoveSourceTo(AppState& state, const std::string& directory);

// Main thread. Refills the file list with its own directory; when that
// directory is gone or cannot be read any more, the panes move to the
// nearest parent that can be listed.
void RefillSourceDirectory(AppState& state);

// Main thread, before the user's choice of a directory to enter is acted on:
// true when it can be listed. Otherwise the panes stay where they were and
// are refreshed (the gone directory leaves them), after "Access Denied!" for
// a directory that cannot be read.
bool DirectoryCanBeEntered(AppState& state, const std::string& directory);
