// Terminal emulators all accept -T (title) and -e (program and arguments as
// separate words), so no shell is involved in this path either.
#include "terminal.h"

#include "program_resolver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace shl {
namespace {

struct HandleIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const HandleIdentity&) const = default;
};

HandleIdentity IdentityOf(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? HandleIdentity{info.st_dev, info.st_ino} : HandleIdentity{};
}

// What handles 0 and 1 were when the program started, before any DosDupHandle.
const HandleIdentity kStartupInput = IdentityOf(0);
const HandleIdentity kStartupOutput = IdentityOf(1);

unsigned StatusOf(int waitStatus) {
    if (WIFSIGNALED(waitStatus)) {
        return 128u + static_cast<unsigned>(WTERMSIG(waitStatus));
    }
    return static_cast<unsigned>(WEXITSTATUS(waitStatus));
}

unsigned ReapTerminal(pid_t terminal) {
    int status = 0;
    while (waitpid(terminal, &status, 0) < 0) {
        if (errno != EINTR) {
            return 0;
        }
    }
    return StatusOf(status);
}

// The runner writes its program's status in decimal; a runner that died
// without writing reads as 0.
unsigned ReadStatus(int statusFd) {
    char text[16] = {};
    ssize_t count;
    do {
        count = read(statusFd, text, sizeof text - 1);
    } while (count < 0 && errno == EINTR);
    return count > 0 ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 0;
}

// A private folder holds the FIFO, so no other user can put anything there.
std::optional<std::string> MakeStatusFifo() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder =
        std::string(runtime && *runtime ? runtime : "/tmp") + "/brevanto-session-XXXXXX";
    if (!mkdtemp(folder.data())) {
        return std::nullopt;
    }
    std::string fifo = folder + "/status";
    if (mkfifo(fifo.c_str(), 0600) != 0) {
        rmdir(folder.c_str());
        return std::nullopt;
    }
    return fifo;
}

void RemoveStatusFifo(const std::string& fifo) {
    unlink(fifo.c_str());
    rmdir(std::filesystem::path(fifo).parent_path().c_str());
}

unsigned WaitForStatus(pid_t terminal, int statusFd) {
    int terminalFd = static_cast<int>(syscall(SYS_pidfd_open, terminal, 0));
    for (;;) {
        pollfd fds[2] = {{statusFd, POLLIN, 0}, {terminalFd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            continue;
        }
        if (fds[0].revents != 0) {
            if (terminalFd >= 0) {
                close(terminalFd);
            }
            unsigned status = ReadStatus(statusFd);
            ReapTerminal(terminal);
            return status;
        }
        if (fds[1].revents != 0) {
            close(terminalFd);
            terminalFd = -1;  // poll ignores it from now on
            if (unsigned status = ReapTerminal(terminal); status != 0) {
                return status;
            }
        }
    }
}

}  // namespace

std::optional<std::string> FindTerminalEmulator() {
    if (const char* off = std::getenv("BREVANTO_NO_TERMINAL"); off && std::strcmp(off, "1") == 0) {
        return std::nullopt;
    }
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        if (auto found = FindHostProgram(name)) {
            return found->string();
        }
    }
    return std::nullopt;
}

bool StandardHandlesRedirected() {
    return !(IdentityOf(0) == kStartupInput) || !(IdentityOf(1) == kStartupOutput);
}

std::optional<TerminalSession> PrepareTerminalSession(const std::string& terminal,
                                                      const std::string& title, AtEnd atEnd,
                                                      const std::vector<std::string>& argv) {
    std::optional<std::string> fifo = MakeStatusFifo();
    if (!fifo) {
        return std::nullopt;
    }
    TerminalSession session;
    session.statusFifo = *fifo;
    session.statusFd = open(fifo->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (session.statusFd < 0) {
        RemoveStatusFifo(*fifo);
        return std::nullopt;
    }
    session.arguments = {terminal,
                         "-T",
                         title.empty() ? argv.front() : title,
                         "-e",
                         (CompatDirectory() / kCompatProgramName).string(),
                         kSessionRunnerSwitch,
                         *fifo};
    if (atEnd == AtEnd::kKeepOpen) {
        session.arguments.push_back("--hold");
    }
    session.arguments.insert(session.arguments.end(), argv.begin(), argv.end());
    return session;
}

void DiscardTerminalSession(const TerminalSession& session) {
    close(session.statusFd);
    RemoveStatusFifo(session.statusFifo);
}

unsigned WaitForSession(pid_t terminal, const TerminalSession& session) {
    unsigned status = WaitForStatus(terminal, session.statusFd);
    DiscardTerminalSession(session);
    return status;
}

}  // namespace shl
