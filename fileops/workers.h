// Background operations: each runs on a short-lived thread of its own with
// its own anchor block and message queue, and works on the main thread's
// windows through sent and posted messages.
#pragma once

#include <os2.h>

#include <memory>
#include <optional>
#include <string>

#include "fileops/worker_request.h"

struct AppState;

// Stack asked of the system for every worker; the platform raises it to a
// sane minimum.
inline constexpr ULONG kWorkerStackSize = 8192;

// Starts a thread for the request and returns at once; the thread owns the
// request and frees it when done. A thread that cannot start does not run.
void StartWorker(std::unique_ptr<WorkerRequest> request);

// The operations started and not yet ended, a copy or move waiting for
// BusyLock included; the object window's thread does not count.  Tests wait
// for it to reach 0.
ULONG ShortWorkersRunning();

// Shorthands that fill and start a request.
// Lists `directory` (drive-relative, "" for the root) of the source drive;
// without one, the list's own directory again.
void StartFillFiles(AppState& state, const std::optional<std::string>& directory);
void StartRelocateCursor(AppState& state, const std::string& name, HWND container);
void StartScrollStep(AppState& state, WorkerOp direction);
// A copy or move of the marked records of `sourceContainer` on a thread of
// its own, which waits for BusyLock first, so a second run starts only when
// the one before has ended; then gives the focus back to the last-focused
// container.  The dialogs call the first form, drops the second (which also
// carries single-record mode and the refresh of the dragging copy).
void StartCopyMove(AppState& state, const std::string& editPattern, const std::string& destination,
                   USHORT copyOption, USHORT destinationLength, CopyKind kind,
                   HWND sourceContainer);
void StartCopyMove(AppState& state, const CopyMoveRequest& request);
// Start-up's one thread that loads the rest of the settings and then runs
// the object window for the life of the program, through `runObjectWindow`.
void StartObjectWindowThread(AppState& state, void (*runObjectWindow)(WorkerRequest& request));

// When the source and destination paths are equal ignoring case: refills
// the file list, writes the selection line and the source drive's free space,
// and returns true.
bool RefreshIfDestinationIsSource(AppState& state);
