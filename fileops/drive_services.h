// Whether a drive can be read at the moment.
#pragma once

#include <os2.h>

// Drive numbers count from 1 = A:.  A removable drive without medium or an
// unreachable network drive is not ready.  Shows the wait pointer meanwhile.
bool DriveReady(ULONG drive);
