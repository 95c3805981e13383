// What the default procedure does with window texts, for controls that keep
// the default storage and add their own behaviour.
#pragma once

#include <string>

#include "pm/window_manager.h"

namespace pm {

MRESULT DefaultSetWindowParams(HWND hwnd, const WNDPARAMS* params);
MRESULT DefaultQueryWindowParams(HWND hwnd, WNDPARAMS* params);
// The text as the default procedure stores it, read without a message (any thread).
std::string StoredWindowText(HWND hwnd);

}  // namespace pm
