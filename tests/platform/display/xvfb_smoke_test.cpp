// Runs the smoke program on a private Xvfb server: a real X display, host
// windows with decorations, a click through host input, a resize from the
// host's side after which the screen must show what PM painted, and a
// screenshot kept in the build directory. Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kTimeoutMs = 60000;

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
        std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return std::string();
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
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
int WaitWithTimeout(pid_t pid, int timeoutMs) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd fd{pidfd, POLLIN, 0};
        if (poll(&fd, 1, timeoutMs) == 0) {
            kill(pid, SIGKILL);
        }
        close(pidfd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts Xvfb on a free display number and returns it, or -1.
int StartXvfb(const std::string& xvfb, pid_t& pid) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid = Spawn({xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp"},
                {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    pollfd fd{pipeFds[0], POLLIN, 0};
    while (poll(&fd, 1, kTimeoutMs) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    return number.empty() ? -1 : std::atoi(number.c_str());
}

TEST(XvfbSmoke, FrameMenuStaticAndButtonWorkOnARealXServer) {
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    }
    pid_t server = -1;
    int display = StartXvfb(xvfb, server);
    ASSERT_GE(display, 0) << "Xvfb did not start";
    std::filesystem::path shot = std::filesystem::path(SMOKE_ARTEFACT_DIR) / "xvfb_smoke.png";
    std::filesystem::remove(shot);
    std::string runtime = (std::filesystem::path(SMOKE_ARTEFACT_DIR) / "smoke-runtime").string();
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    pid_t program = Spawn({SMOKE_PROGRAM, shot.string()},
                          {"DISPLAY=:" + std::to_string(display), "QT_QPA_PLATFORM=xcb",
                           "XDG_RUNTIME_DIR=" + runtime},
                          nullptr);
    ASSERT_GT(program, 0);
    int exitCode = WaitWithTimeout(program, kTimeoutMs);
    kill(server, SIGTERM);
    WaitWithTimeout(server, kTimeoutMs);
    EXPECT_EQ(exitCode, 0) << "2: stalled, 3: no host window to click, 4: no screenshot, "
                              "5: after the host's resize the screen differs from what PM painted";
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 1000u);
}

TEST(ProgramEntry, WithoutADisplayItSaysSoInOneLineAndFails) {
    std::filesystem::path output = std::filesystem::path(SMOKE_ARTEFACT_DIR) / "no_display.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // An empty value counts as unset, so the inherited environment cannot help.
    pid_t program =
        Spawn({SMOKE_PROGRAM}, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_GT(program, 0);
    EXPECT_EQ(WaitWithTimeout(program, kTimeoutMs), 1);
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot open the display"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
