// The copy and move engine: copies or moves the marked records of one pane
// into a destination directory, asking before it recreates a tree, creates a
// missing destination or replaces a file, and refreshes the panes at the end.
// It runs on the CopyMove worker thread while that thread holds BusyLock.
#pragma once

#include <os2.h>

#include "fileops/copy_move_request.h"

struct AppState;

// What the run came to.
enum class CopyRunEnd : ULONG {
    kFinished = 0,    // went through to the final refresh
    kEndedEarly = 1,  // a drive not ready, a refused directory move, a declined tree copy
};

CopyRunEnd CopyEngine(AppState& state, const CopyMoveRequest& request);
