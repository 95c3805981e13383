// The one path by which WinStartApp and DosStartSession start a program.
#pragma once

#include "terminal.h"

#include <os2.h>

#include <sys/types.h>

#include <string>

namespace shl {

enum class Window { kNone, kTerminal };

struct ProgramStart {
    std::string program;           // OS/2 name: bare, relative or with a drive
    std::string parameters;        // one OS/2 command line
    std::string startupDirectory;  // OS/2 path; empty: the current directory
    std::string title;
    const char* environment = nullptr;  // OS/2 environment block, may be null
    Window window = Window::kNone;      // a visible text-mode session
    AtEnd atEnd = AtEnd::kClose;
};

struct StartedProgram {
    APIRET error = NO_ERROR;
    HAPP happ = NULLHANDLE;
    pid_t pid = -1;
};

// Resolves, translates and spawns; the reaper tells notifyWindow of the end.
StartedProgram StartProgram(const ProgramStart& start, HWND notifyWindow);

}  // namespace shl
