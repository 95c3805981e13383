// The commands on the source and destination directories and the drives:
// Set Destination, Swap, Refresh, Refresh Volume Labels and Show Directory
// Tree Size. All run on the main thread.
#pragma once

struct AppState;

// The source directory becomes the destination; the cursored record's name
// is kept for the next Swap to return to.
void SetDestination(AppState& state);
// The destination becomes the source and the source the destination; the
// cursor goes back to the record Set Destination or the last Swap saw. Does
// nothing unless both drives are ready, and leaves everything as it was
// (after the error box) when the destination cannot be listed.
void SwapSourceAndDestination(AppState& state);
// Free space, tree, file list, drive bar and volume labels all anew; the
// cursor returns to its record.
void RefreshDisplay(AppState& state);
// Every drive's volume label read again; a drive button's hint in status
// line 2 shows the new label.
void RefreshVolumeLabels(AppState& state);
// The size of the tree below the first marked directory of the focused pane
// (the file pane unless the tree has, or last had, the focus); its mark is
// removed. A marked file, or no mark, does nothing.
void ShowDirectoryTreeSize(AppState& state);
