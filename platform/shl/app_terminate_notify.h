// Telling a window that a program it started has ended.
#pragma once

#include "child_reaper.h"

namespace shl {

// Posts WM_APPTERMINATENOTIFY (mp1 = the HAPP, mp2 = the exit status) to the
// notify window; nothing when there is none.
void PostAppTerminateNotify(const AppTermination& termination);

}  // namespace shl
