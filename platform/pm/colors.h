// The colour table: CLR_* indexes and SYSCLR_* system colours as 0xRRGGBB.
#pragma once

#include <os2.h>

namespace pm {

// True for CLR_* and SYSCLR_* values; anything else is taken as an RGB value.
bool IsColorIndex(LONG color);
// Resolves an index (or passes an RGB value through) to 0xRRGGBB.
ULONG RgbFromColor(LONG color);

}  // namespace pm
