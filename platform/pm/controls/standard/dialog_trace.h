// Trace lines on stderr when BREVANTO_TRACE names "dlg": dialogs made and
// ended, what the dialog keyboard rules did, and every notification the
// standard controls send. Costs one flag test when off.
#pragma once

#include <string_view>

#include <os2.h>

namespace pm::controls {

// One line: the thread, the window, and what happened.
void DialogTrace(HWND hwnd, std::string_view what, ULONG value = 0);

}  // namespace pm::controls
