// One reaper thread: it sleeps in poll() on an eventfd (new children) and on a
// pidfd per child, so SIGCHLD is neither needed nor touched, and many children
// ending together are each reaped and reported exactly once.
#include "child_reaper.h"

#include "app_terminate_notify.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

namespace shl {
namespace {

struct WatchedChild {
    pid_t pid;
    int pidfd;
    HAPP happ;
    HWND notifyWindow;
};

ULONG ExitCodeOf(int status) {
    if (WIFEXITED(status)) {
        return static_cast<ULONG>(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return 128u + static_cast<ULONG>(WTERMSIG(status));
    }
    return 0;
}

// Waits for the end of one child; the pidfd has said it ended, so this does
// not block. A status already taken by someone else reads as 0.
ULONG ReapChild(pid_t pid) {
    int status = 0;
    pid_t result;
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result == pid ? ExitCodeOf(status) : 0;
}

}  // namespace

struct ChildReaper::State {
    std::mutex lock;  // guards sink, incoming
    TerminationSink sink;
    std::vector<WatchedChild> incoming;
    int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::vector<WatchedChild> watched;  // reaper thread only

    void Report(const AppTermination& termination) {
        TerminationSink current;
        {
            std::lock_guard guard(lock);
            current = sink;
        }
        if (current) {
            current(termination);
        } else {
            PostAppTerminateNotify(termination);
        }
    }

    void TakeIncoming() {
        eventfd_t ignored;
        eventfd_read(wakeFd, &ignored);
        std::lock_guard guard(lock);
        watched.insert(watched.end(), incoming.begin(), incoming.end());
        incoming.clear();
    }

    void Run() {
        std::vector<pollfd> fds;
        for (;;) {
            fds.assign(1, pollfd{wakeFd, POLLIN, 0});
            for (const WatchedChild& child : watched) {
                fds.push_back(pollfd{child.pidfd, POLLIN, 0});
            }
            if (poll(fds.data(), fds.size(), -1) < 0) {
                continue;
            }
            std::vector<WatchedChild> stillRunning;
            for (size_t i = 0; i < watched.size(); ++i) {
                const WatchedChild& child = watched[i];
                if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    stillRunning.push_back(child);
                    continue;
                }
                ULONG exitCode = ReapChild(child.pid);
                close(child.pidfd);
                Report({child.happ, child.notifyWindow, exitCode});
            }
            watched = std::move(stillRunning);
            if (fds[0].revents & POLLIN) {
                TakeIncoming();
            }
        }
    }
};

ChildReaper& ChildReaper::Instance() {
    static ChildReaper* instance = new ChildReaper();
    return *instance;
}

ChildReaper::ChildReaper() : state_(new State()) {
    std::thread([state = state_] { state->Run(); }).detach();
}

void ChildReaper::SetSink(TerminationSink sink) {
    std::lock_guard guard(state_->lock);
    state_->sink = std::move(sink);
}

// Sessions are few and slow (a person works in them): a thread each.
void ChildReaper::WatchSession(pid_t terminal, const TerminalSession& session, HAPP happ,
                               HWND notifyWindow) {
    std::thread([this, terminal, session, happ, notifyWindow] {
        state_->Report({happ, notifyWindow, WaitForSession(terminal, session)});
    }).detach();
}

void ChildReaper::Watch(pid_t pid, HAPP happ, HWND notifyWindow) {
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        // Kernels without pidfds: a thread of its own waits for this child.
        std::thread([this, pid, happ, notifyWindow] {
            state_->Report({happ, notifyWindow, ReapChild(pid)});
        }).detach();
        return;
    }
    {
        std::lock_guard guard(state_->lock);
        state_->incoming.push_back({pid, pidfd, happ, notifyWindow});
    }
    eventfd_write(state_->wakeFd, 1);
}

}  // namespace shl
