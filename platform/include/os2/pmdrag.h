// Direct manipulation: drag information, string handles, DM_ messages.
#pragma once

#include "types.h"

struct DRAGINFO;
using PDRAGINFO = DRAGINFO*;

// Sent to the window under the pointer while something is dragged over it:
// mp1 is the PDRAGINFO, mp2 the pointer position in desktop coordinates
// (SHORT1 x, SHORT2 y), for DM_DROP as well. DM_DRAGLEAVE carries no position.
inline constexpr ULONG DM_DRAGLEAVE = 0x032D;
inline constexpr ULONG DM_DRAGOVER = 0x032E;
inline constexpr ULONG DM_DROP = 0x032F;
