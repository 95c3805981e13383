// The whole program run in-process by a benchmark, on a thread of its own.
#pragma once

#include <thread>

struct AppState;

namespace bench {

// Closes the main window as Alt+F4 does, waits for the program's thread,
// ends the object window's thread and closes the program's semaphores, so
// that the next start in this process begins afresh.
void CloseProgram(AppState& state, std::thread& program);

}  // namespace bench
