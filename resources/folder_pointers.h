// The directory tree's folder pointers: 298 an open folder, 299 a closed one.
#pragma once

namespace resources {

inline constexpr unsigned kOpenFolderPointer = 298;
inline constexpr unsigned kClosedFolderPointer = 299;

// Makes both images available to WinLoadPointer; calling it again is harmless.
void RegisterFolderPointers();

}  // namespace resources
