#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace testsupport {
namespace {

constexpr const char* kXvfbPath = "/usr/bin/Xvfb";
constexpr std::chrono::milliseconds kServerStartLimit{30000};

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    // The added variables come first, so they win over inherited ones.
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e != nullptr; ++e) {
        envStrings.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    return pid;
}

// Waits for the child without sleeping: poll on a process descriptor.
int WaitWithTimeout(pid_t pid, std::chrono::milliseconds timeout) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd fd{pidfd, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(timeout.count())) == 0) {
            kill(pid, SIGKILL);
        }
        close(pidfd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

XvfbServer::XvfbServer() {
    int pipeFds[2];
    if (!Installed() || pipe(pipeFds) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Xvfb writes the display number it took to -displayfd once it is ready.
    pid_ = Spawn({kXvfbPath, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                  "1024x768x24", "-nolisten", "tcp"},
                 {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd fd{pipeFds[0], POLLIN, 0};
    while (poll(&fd, 1, static_cast<int>(kServerStartLimit.count())) > 0 &&
           read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    display_ = number.empty() ? -1 : std::atoi(number.c_str());
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        WaitWithTimeout(pid_, kServerStartLimit);
    }
}

bool XvfbServer::Installed() {
    return access(kXvfbPath, X_OK) == 0;
}

std::string XvfbServer::DisplayVariable() const {
    return "DISPLAY=:" + std::to_string(display_);
}

int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               std::chrono::milliseconds timeout, const std::string& errorFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = Spawn(argv, extraEnv, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid > 0 ? WaitWithTimeout(pid, timeout) : -1;
}

}  // namespace testsupport
