// Visible text-mode sessions: a terminal emulator around the program.
//
// Many terminal emulators hand the window to a running server and exit at
// once, so the terminal's own end says nothing. The program therefore runs
// under the session runner of the compat program, which writes its exit
// status into a FIFO that the starter reads.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace shl {

// x-terminal-emulator, else xterm, from $PATH; nothing when
// BREVANTO_NO_TERMINAL=1 or none is installed.
std::optional<std::string> FindTerminalEmulator();

// True when handle 0 or 1 no longer is what it was when the program started
// (DosDupHandle put a file there): such a session runs without a terminal so
// that the redirection reaches the program, not the terminal.
bool StandardHandlesRedirected();

enum class AtEnd { kClose, kKeepOpen };

struct TerminalSession {
    std::vector<std::string> arguments;  // the terminal's argv
    int statusFd = -1;                   // read end of the status FIFO
    std::string statusFifo;              // its path, in a private folder
};

// The terminal command line that runs argv titled, with kKeepOpen waiting
// for Enter after the program ends; nothing when no FIFO can be made.
std::optional<TerminalSession> PrepareTerminalSession(const std::string& terminal,
                                                      const std::string& title, AtEnd atEnd,
                                                      const std::vector<std::string>& argv);

// Waits for the program of a started session and gives its exit status; a
// terminal that fails before the program starts gives the terminal's status.
// Reaps the terminal and removes the FIFO.
unsigned WaitForSession(pid_t terminal, const TerminalSession& session);

// Closes and removes the FIFO of a session whose terminal never started.
void DiscardTerminalSession(const TerminalSession& session);

// The compat program's arguments that make it the session runner.
inline constexpr const char* kSessionRunnerSwitch = "--session";

}  // namespace shl
