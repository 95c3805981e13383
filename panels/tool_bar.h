// The tool bar's settings: 18 icon buttons, ids 101 to 118, with the icons of
// pointer resources 150 to 167.
#pragma once

#include <os2.h>

#include "panels/button_bar.h"

inline constexpr ULONG kToolBarBaseId = 100;
inline constexpr USHORT kToolButtonCount = 18;
inline constexpr ULONG kToolButtonStyle = BS_ICON | BS_NOPOINTERFOCUS;

// The tool bar's parameters: no insets and no labels. Makes the icons
// available to the bar that is created from them.
BarParameters ToolBarParameters(USHORT buttonWidth, USHORT buttonHeight, BarGrid grid);
