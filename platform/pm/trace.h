// Trace lines on stderr when BREVANTO_TRACE names "pm": every message sent,
// posted and dispatched, with the thread that handled it.
#pragma once

#include <os2.h>

namespace pm {

void TraceMessage(const char* how, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
