// The drag probe (drag_probe.cpp) run as a child process: its report lines
// are read from a pipe, waiting for each one with a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace drgtest {

class ProbeProcess {
  public:
    ProbeProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv);
    ~ProbeProcess();
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The first report line not yet waited for that starts with `prefix`,
    // waiting for it to come; none when the probe ends or the time runs out.
    std::optional<std::string> WaitForLine(const std::string& prefix,
                                           std::chrono::milliseconds timeout);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Kills it at once, as a crash would.
    void Kill();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::vector<bool> taken_;  // per line: already handed out
};

// The words of a report line.
std::vector<std::string> Words(const std::string& line);

}  // namespace drgtest
