// Running host programs from a stand-in and passing their status on.
#pragma once

#include <string>
#include <vector>

namespace compat {

struct ChildRun {
    std::vector<std::string> arguments;  // argv; argv[0] is a host path
    std::string workingDirectory;        // empty: ours
    std::string input;                   // fed to the child's standard input when set
    bool feedInput = false;
};

// A run of argv in our directory with our standard handles.
ChildRun Command(std::vector<std::string> arguments);

// Runs the program to its end; gives its exit status (128 + signal when a
// signal ended it), or 127 after a message when it could not be started.
int RunToEnd(const ChildRun& run);

// Like RunToEnd, but the child's standard output is written to ours with each
// line end made CR LF, as OS/2 programs write their listings.
int RunWithCrLfOutput(const ChildRun& run);

// Runs the program to its end and gives what it wrote to standard output.
std::string CaptureOutput(const ChildRun& run);

// The host program of a bare name on $PATH, or "" after a message.
std::string HostTool(const std::string& name);

}  // namespace compat
