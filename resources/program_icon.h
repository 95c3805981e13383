// The program's icon, pointer resource 1000: the frame shows it (FCF_ICON)
// and the desktop takes it for the program's window.
#pragma once

namespace resources {

// Makes the image available to WinLoadPointer; calling it again is harmless.
void RegisterProgramIcon();

}  // namespace resources
