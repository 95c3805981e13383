// The program's entry: builds the main window in its fixed order, runs the
// message loop, and returns 0 once the main window has been closed.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

// Runs the whole program on the calling thread with `state` as its
// program-wide state; the object window's thread keeps using it afterwards.
// The process is in its start directory; argv is read by ParseCommandLine,
// with a directory given as an OS/2 path ("C:\WORK").
int RunBrevanto(AppState& state, int argc, char** argv);

// The tool button size for a screen of this width: 29, or 37 above 800.
USHORT ToolButtonSize(LONG screenWidth);

// WinCreateObject's setup string for the desktop object that starts `program`
// (the running executable: "C:\\APPS\\brevanto", or a host path).
std::string DesktopObjectSetup(const std::string& program);
