// Choose Destination (2300): every drop asks here where the dropped entries
// go and what happens to them.
#pragma once

#include <os2.h>

#include "panels/drop_request.h"

struct AppState;

// Runs the dialog on the calling thread, showing a directory tree of
// `dropDrive` (1 = A:) opened at the request's target path. Afterwards the
// request's flags hold the chosen operation (kDropCopy ... kDropAppend, with
// kDropReplace) or kDropCancelled, its target path the accepted destination
// and its target name the pattern. The source drive is the current drive
// again when it returns.
void ChooseDestination(AppState& state, HWND owner, DropRequest& request, ULONG dropDrive);
