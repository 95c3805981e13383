// The object window: an invisible window on a thread of its own that
// receives drops and refresh requests, also from another running copy
// (found through window word 0 of that copy's main frame).
#pragma once

#include <os2.h>

#include "state/program_windows.h"

struct WorkerRequest;

inline constexpr PCSZ kObjectWindowClass = "BVObject";

// The StartObjectWindow operation: the program-start records, the rest of
// the settings, the volume labels, then the object window and its loop
// until the thread is told to quit.
void RunObjectWindow(WorkerRequest& request);
