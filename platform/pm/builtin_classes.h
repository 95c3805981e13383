// The system's own window classes (frame, static, button), registered before
// the first window of a process is made.
#pragma once

#include <os2.h>

namespace pm {

void RegisterBuiltinClassesOnce();
// Registers (or replaces) a class without the system classes' set-up.
void RegisterClass(PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);

}  // namespace pm
