#include "start_fixture.h"

#include "dos/drive_map.h"
#include "shl/process_spawner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace shltest {

namespace fs = std::filesystem;

void StartFixture::SetUp() {
    driveC_ = temp_.MakeDir("c");
    driveD_ = temp_.MakeDir("d");
    binDir_ = temp_.MakeDir("bin");
    desktopDir_ = temp_.MakeDir("desktop");
    temp_.MakeDir("home");
    temp_.MakeDir("config");
    fs::path runtime = temp_.MakeDir("runtime");
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("BREVANTO_DRIVES", ("C=" + driveC_.string() + ";D=" + driveD_.string()).c_str(), 1);
    setenv("HOME", (temp_.path() / "home").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", desktopDir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (temp_.path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("BREVANTO_NO_TERMINAL", "1", 1);
    unsetenv("OS2_SHELL");
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "/usr/bin:/bin";
    setenv("PATH", (binDir_.string() + ":" + savedPath_).c_str(), 1);
    ASSERT_EQ(chdir(driveC_.c_str()), 0);
    dos::ReloadDriveMap();
    shl::ChildReaper::Instance().SetSink([this](const shl::AppTermination& termination) {
        std::lock_guard guard(lock_);
        ended_.push_back(termination);
        endedChanged_.notify_all();
    });
}

void StartFixture::TearDown() {
    shl::ChildReaper::Instance().SetSink(nullptr);
    setenv("PATH", savedPath_.c_str(), 1);
    EXPECT_EQ(chdir("/"), 0);
}

fs::path StartFixture::WriteScript(const fs::path& where, const std::string& body) {
    fs::path file = where.is_absolute() ? where : binDir_ / where;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return file;
}

PROGDETAILS StartFixture::Details(const char* executable, ULONG category, const char* parameters) {
    PROGDETAILS details{};
    details.Length = sizeof details;
    details.progt.progc = category;
    details.progt.fbVisible = SHE_VISIBLE;
    details.pszTitle = const_cast<PSZ>("Test");
    details.pszExecutable = const_cast<PSZ>(executable);
    details.pszParameters = const_cast<PSZ>(parameters);
    details.pszEnvironment = emptyEnvironment_;
    details.swpInitial.fl = SWP_ACTIVATE;
    details.swpInitial.hwndInsertBehind = HWND_TOP;
    return details;
}

ULONG StartFixture::WaitForEnd(HAPP happ) {
    std::unique_lock guard(lock_);
    ULONG exitCode = 0xFFFFFFFF;
    bool ended = endedChanged_.wait_for(guard, std::chrono::minutes(1), [&] {
        for (const shl::AppTermination& termination : ended_) {
            if (termination.happ == happ) {
                exitCode = termination.exitCode;
                return true;
            }
        }
        return false;
    });
    EXPECT_TRUE(ended) << "program " << happ << " did not end";
    return exitCode;
}

std::vector<shl::AppTermination> StartFixture::Terminations() {
    std::lock_guard guard(lock_);
    return ended_;
}

RedirectedHandle::RedirectedHandle(HFILE handle, const std::string& os2File, Direction direction)
    : handle_(handle) {
    bool input = direction == Direction::kInputFrom;
    HFILE file = 0;
    ULONG action = 0;
    ULONG openFlags = input ? OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW
                            : OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_REPLACE_IF_EXISTS;
    ULONG mode = (input ? OPEN_ACCESS_READONLY : OPEN_ACCESS_READWRITE) | OPEN_SHARE_DENYNONE;
    EXPECT_EQ(DosOpen(os2File.c_str(), &file, &action, 0, FILE_NORMAL, openFlags, mode, nullptr),
              NO_ERROR);
    EXPECT_EQ(DosDupHandle(handle_, &saved_), NO_ERROR);
    HFILE target = handle_;
    EXPECT_EQ(DosDupHandle(file, &target), NO_ERROR);
    DosClose(file);
}

RedirectedHandle::~RedirectedHandle() {
    HFILE target = handle_;
    EXPECT_EQ(DosDupHandle(saved_, &target), NO_ERROR);
    DosClose(saved_);
}

std::string OutputOf(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return "";
    }
    shl::SpawnRequest request;
    request.executable = argv.front();
    request.arguments = argv;
    request.standardOutput = pipeFds[1];
    for (char** entry = environ; *entry; ++entry) {
        request.environment.emplace_back(*entry);
    }
    shl::SpawnResult spawned = shl::SpawnProcess(request);
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t count; (count = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeFds[0]);
    if (spawned.pid > 0) {
        waitpid(spawned.pid, nullptr, 0);
    }
    return output;
}

std::string Contents(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error) ? testsupport::ReadFile(file) : "";
}

std::vector<std::string> RecordedArguments(const fs::path& file) {
    std::vector<std::string> arguments;
    std::string text = Contents(file);
    size_t start = 0;
    for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments.push_back(text.substr(start, end - start));
    }
    return arguments;
}

std::string RecordArgumentsScript(const fs::path& file) {
    return "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + file.string() + "'";
}

}  // namespace shltest
