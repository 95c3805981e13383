// The tool bar's icons: pointer resources 150 to 167, one per button 101 to
// 118 in id order.
#pragma once

namespace resources {

inline constexpr unsigned kFirstToolIcon = 150;
inline constexpr unsigned kToolIconCount = 18;

// Makes the 18 images available to WinLoadPointer; calling it again is harmless.
void RegisterToolIcons();

}  // namespace resources
