// Runs a PM program: the display driver on the process main thread, the
// program's entry point on the application's main thread.
#pragma once

namespace display {

// Checks for a display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): without
// one prints "cannot open the display ..." and returns 1. Otherwise starts
// QGuiApplication here, runs entry(argc, argv) on a new thread, and returns
// its value once it has returned and the display thread has stopped.
int PmRunProgram(int argc, char** argv, int (*entry)(int, char**));

}  // namespace display
