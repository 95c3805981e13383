// Starting a host process without a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace shl {

struct SpawnRequest {
    std::string executable;                // host path, run as it is
    std::vector<std::string> arguments;    // argv, argv[0] included
    std::string workingDirectory;          // empty: the caller's
    std::vector<std::string> environment;  // NAME=VALUE entries, the whole environment
    bool newSession = false;               // detached from the caller's terminal
    int standardInput = -1;                // a handle to become the child's 0, else 0
    int standardOutput = -1;               // a handle to become the child's 1, else 1
    int standardError = -1;                // a handle to become the child's 2, else 2
};

struct SpawnResult {
    pid_t pid = -1;
    int error = 0;  // errno of the failed start, exec failures included
};

// The child inherits handles 0, 1 and 2 as they are now (so redirections made
// with DosDupHandle reach it) and nothing else; its signal state is reset.
SpawnResult SpawnProcess(const SpawnRequest& request);

}  // namespace shl
