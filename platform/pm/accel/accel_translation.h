// Puts accelerator translation in the path of every WM_CHAR that WinGetMsg
// returns. WinSetAccelTable does it; a menu bar does it for the system's
// menu keys (F10, Alt) even where no table is set.
#pragma once

namespace pm {

void InstallAccelTranslation();

}  // namespace pm
