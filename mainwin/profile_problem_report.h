// Tells the user what the profile layer found wrong with a profile file (one
// that cannot be used, one that was damaged), each once.
#pragma once

#include <os2.h>

// In a message box owned by `owner`; on standard error while there is no
// window (owner NULLHANDLE).
void TellProfileProblems(HWND owner);
