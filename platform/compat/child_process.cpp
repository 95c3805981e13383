// Children of a stand-in inherit its environment (the drive map included) and
// its standard handles; nothing passes through a shell.
#include "child_process.h"

#include "shl/process_spawner.h"
#include "shl/program_resolver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace compat {
namespace {

std::vector<std::string> OurEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        environment.emplace_back(*entry);
    }
    return environment;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return 127;
        }
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

class Pipe {
  public:
    Pipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0) {
            fds_[0] = fds_[1] = -1;
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return fds_[0] >= 0; }
    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void CloseRead() { CloseOne(fds_[0]); }
    void CloseWrite() { CloseOne(fds_[1]); }

  private:
    static void CloseOne(int& fd) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
    int fds_[2];
};

struct Started {
    pid_t pid = -1;
};

Started Start(const ChildRun& run, Pipe* input, Pipe* output) {
    shl::SpawnRequest request;
    request.executable = run.arguments.front();
    request.arguments = run.arguments;
    request.workingDirectory = run.workingDirectory;
    request.environment = OurEnvironment();
    request.standardInput = input ? input->readEnd() : -1;
    request.standardOutput = output ? output->writeEnd() : -1;
    request.standardError = output && run.errorsToOutput ? output->writeEnd() : -1;
    shl::SpawnResult result = shl::SpawnProcess(request);
    if (result.error != 0) {
        std::fprintf(stderr, "%s: %s\n", request.executable.c_str(), std::strerror(result.error));
    }
    return {result.pid};
}

}  // namespace

ChildRun Command(std::vector<std::string> arguments) {
    ChildRun run;
    run.arguments = std::move(arguments);
    return run;
}

int RunToEnd(const ChildRun& run) {
    Pipe input;
    if (run.feedInput && !input.ok()) {
        return 127;
    }
    Started child = Start(run, run.feedInput ? &input : nullptr, nullptr);
    if (child.pid < 0) {
        return 127;
    }
    if (run.feedInput) {
        input.CloseRead();
        WriteAll(input.writeEnd(), run.input.data(), run.input.size());
        input.CloseWrite();
    }
    return WaitForExit(child.pid);
}

namespace {

// Runs the child with its standard output into a pipe and gives each piece
// read to the consumer; returns the exit status.
template <typename Consumer>
int RunReadingOutput(const ChildRun& run, Consumer consume) {
    Pipe output;
    if (!output.ok()) {
        return 127;
    }
    Started child = Start(run, nullptr, &output);
    if (child.pid < 0) {
        return 127;
    }
    output.CloseWrite();
    char buffer[8192];
    for (;;) {
        ssize_t count = read(output.readEnd(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        consume(buffer, static_cast<size_t>(count));
    }
    return WaitForExit(child.pid);
}

}  // namespace

std::string CrLfLineEnds(std::string_view text, char& previous) {
    std::string converted;
    converted.reserve(text.size());
    for (char c : text) {
        if (c == '\n' && previous != '\r') {
            converted.push_back('\r');
        }
        converted.push_back(c);
        previous = c;
    }
    return converted;
}

void WriteToStandardOutput(std::string_view text) {
    WriteAll(1, text.data(), text.size());
}

int RunWithCrLfOutput(const ChildRun& run) {
    char previous = '\0';
    return RunReadingOutput(run, [&previous](const char* data, size_t size) {
        WriteToStandardOutput(CrLfLineEnds(std::string_view(data, size), previous));
    });
}

std::string CaptureOutput(const ChildRun& run, int* status) {
    std::string captured;
    int exitStatus = RunReadingOutput(
        run, [&captured](const char* data, size_t size) { captured.append(data, size); });
    if (status != nullptr) {
        *status = exitStatus;
    }
    return captured;
}

int RunInTerminal(const std::string& terminal, const std::string& title, shl::AtEnd atEnd,
                  const std::vector<std::string>& argv) {
    std::optional<shl::TerminalSession> session =
        shl::PrepareTerminalSession(terminal, title, atEnd, argv);
    if (!session) {
        std::fprintf(stderr, "cannot prepare a terminal session\n");
        return 127;
    }
    Started child = Start(Command(session->arguments), nullptr, nullptr);
    if (child.pid < 0) {
        shl::DiscardTerminalSession(*session);
        return 127;
    }
    return static_cast<int>(shl::WaitForSession(child.pid, *session));
}

void WaitForEnter() {
    if (!isatty(0)) {
        return;
    }
    std::printf("\nPress Enter to close this window.");
    std::fflush(stdout);
    char line[256];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        return;
    }
}

std::string HostTool(const std::string& name) {
    auto found = shl::FindHostProgram(name);
    if (!found) {
        std::fprintf(stderr, "%s is not installed\n", name.c_str());
        return "";
    }
    return found->string();
}

}  // namespace compat
