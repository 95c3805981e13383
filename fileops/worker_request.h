// The block that starts a background operation, and its operation codes.
#pragma once

#include <os2.h>

#include <optional>
#include <string>

#include "fileops/copy_move_request.h"

struct AppState;

enum class WorkerOp : ULONG {
    kFillFiles = 1,
    kStartObjectWindow = 3,
    kCopyMove = 4,
    kScrollDown = 5,
    kScrollUp = 6,
    kRelocateCursor = 7,
};

// Each started operation owns its own request until it ends, so a later
// request of the same kind never changes one that still runs.
struct WorkerRequest {
    WorkerOp op = WorkerOp::kFillFiles;
    HAB hab = NULLHANDLE;  // filled by the thread
    HMQ hmq = NULLHANDLE;  // filled by the thread
    AppState* state = nullptr;
    // kFillFiles: the directory to list; none lists the list's own directory
    // again and leaves the current drive alone.
    std::optional<std::string> fillDirectory;
    ULONG fillDrive = 0;
    // kFillFiles and kRelocateCursor: the file list's fill gate ticket taken
    // when the operation was asked for.
    ULONG fillTicket = 0;
    // kRelocateCursor: the record to find, as the file list shows it, and
    // the container to look in.
    std::string relocateName;
    HWND relocateContainer = NULLHANDLE;
    // kStartObjectWindow: the object window's run, which lives above the
    // workers and is handed down by start-up.
    void (*runObjectWindow)(WorkerRequest& request) = nullptr;
    // kCopyMove: what to copy or move where.
    CopyMoveRequest copyMove;
};
