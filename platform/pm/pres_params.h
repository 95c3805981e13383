// Presentation parameters: per-window values (fonts, colours) inherited from
// the parent chain unless a window has its own.
#pragma once

#include <optional>
#include <string>

#include "pm/window_manager.h"

namespace pm {

PresParamMap ParsePresParams(const PRESPARAMS* params);

// A colour the window or an ancestor sets, by RGB id or by index id (pass 0
// for an id that does not apply), as 0xRRGGBB.
std::optional<ULONG> QueryPresColor(HWND hwnd, ULONG rgbId, ULONG indexId);
// The PP_FONTNAMESIZE string ("points.face") the window or an ancestor sets.
std::optional<std::string> QueryPresFont(HWND hwnd);

}  // namespace pm
