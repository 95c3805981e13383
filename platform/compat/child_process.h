// Running host programs from a stand-in and passing their status on.
#pragma once

#include "shl/terminal.h"

#include <string>
#include <string_view>
#include <vector>

namespace compat {

struct ChildRun {
    std::vector<std::string> arguments;  // argv; argv[0] is a host path
    std::string workingDirectory;        // empty: ours
    std::string input;                   // fed to the child's standard input when set
    bool feedInput = false;
    bool errorsToOutput = false;  // the child's standard error joins its output
};

// A run of argv in our directory with our standard handles.
ChildRun Command(std::vector<std::string> arguments);

// Runs the program to its end; gives its exit status (128 + signal when a
// signal ended it), or 127 after a message when it could not be started.
int RunToEnd(const ChildRun& run);

// Like RunToEnd, but the child's standard output is written to ours with each
// line end made CR LF, as OS/2 programs write their listings.
int RunWithCrLfOutput(const ChildRun& run);

// Each LF not already after a CR becomes CR LF; `previous` carries the last
// byte from one piece of a text to the next.
std::string CrLfLineEnds(std::string_view text, char& previous);
void WriteToStandardOutput(std::string_view text);

// Runs the program to its end and gives what it wrote to standard output;
// its exit status goes to `status` when asked for.
std::string CaptureOutput(const ChildRun& run, int* status = nullptr);

// Runs argv in a terminal window titled so (see shl::PrepareTerminalSession)
// and gives the program's exit status once it has ended.
int RunInTerminal(const std::string& terminal, const std::string& title, shl::AtEnd atEnd,
                  const std::vector<std::string>& argv);

// On a terminal: asks for Enter and waits for it, so the window stays open.
void WaitForEnter();

// The host program of a bare name on $PATH, or "" after a message.
std::string HostTool(const std::string& name);

}  // namespace compat
