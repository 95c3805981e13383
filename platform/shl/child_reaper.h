// Watching started programs end and telling their notify windows, once each.
#pragma once

#include "terminal.h"

#include <os2/types.h>

#include <sys/types.h>

#include <functional>

namespace shl {

struct AppTermination {
    HAPP happ;
    HWND notifyWindow;
    ULONG exitCode;  // the exit status, or 128 + the signal that ended it
};

using TerminationSink = std::function<void(const AppTermination&)>;

// Reaps only the processes it is given (never waitpid(-1), so children of
// other code are left alone) on one thread that polls their pidfds.
class ChildReaper {
  public:
    static ChildReaper& Instance();

    // The sink runs on the reaper thread once per child. By default it posts
    // WM_APPTERMINATENOTIFY; a test may record instead (nullptr restores it).
    void SetSink(TerminationSink sink);

    void Watch(pid_t pid, HAPP happ, HWND notifyWindow);
    // A terminal session ends when its program does (its runner reports
    // through the session's FIFO), not when the terminal process does.
    void WatchSession(pid_t terminal, const TerminalSession& session, HAPP happ, HWND notifyWindow);

  private:
    ChildReaper();
    struct State;
    State* state_;  // lives as long as the process; the thread never stops
};

}  // namespace shl
