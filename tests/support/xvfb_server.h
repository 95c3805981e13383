// A private X server (Xvfb) for tests that need a real display, and programs
// run against it with a time limit. Tests skip when Xvfb is not installed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

class XvfbServer {
  public:
    // Starts Xvfb (1024 x 768, 24 bits) on a display number it picks itself.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool Installed();
    bool Running() const { return display_ >= 0; }
    // "DISPLAY=:N" for a program's environment.
    std::string DisplayVariable() const;

  private:
    pid_t pid_ = -1;
    int display_ = -1;
};

// Runs a program with `extraEnv` added to this process's environment; its
// standard error goes to `errorFile` unless that is empty. Gives its exit
// status, or -1 when it could not start, was killed by a signal or
// was still running after `timeout` (it is then killed).
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               std::chrono::milliseconds timeout, const std::string& errorFile = {});

}  // namespace testsupport
