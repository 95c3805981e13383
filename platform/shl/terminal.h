// Visible text-mode sessions: a terminal emulator around the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shl {

// x-terminal-emulator, else xterm, from $PATH; nothing when
// BREVANTO_NO_TERMINAL=1 or none is installed.
std::optional<std::string> FindTerminalEmulator();

// True when handle 0 or 1 is a file or a pipe: such a session runs without a
// terminal so that the redirection reaches the program, not the terminal.
bool StandardHandlesRedirected();

enum class AtEnd { kClose, kKeepOpen };

// The command line that runs argv in the terminal, titled; kKeepOpen waits
// for a key after the program ends (through the compat cmd.exe /K).
std::vector<std::string> InTerminal(const std::string& terminal, const std::string& title,
                                    AtEnd atEnd, std::vector<std::string> argv);

}  // namespace shl
