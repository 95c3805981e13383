// Unix sockets between running copies: framing, the listening thread, the
// same-user check and the wait for a reply.
#include "pm/peers/peer_link.h"

#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "dos/runtime_dir.h"
#include "pm/message_queue.h"

namespace pm {

namespace {

// A frame longer than this is not one of ours.
constexpr std::uint32_t kLongestFrame = 16 * 1024 * 1024;

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReadAll(int fd, char* data, size_t size) {
    while (size > 0) {
        ssize_t got = recv(fd, data, size, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool WriteFrame(int fd, const std::string& body) {
    auto size = static_cast<std::uint32_t>(body.size());
    return WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
           WriteAll(fd, body.data(), body.size());
}

std::optional<std::string> ReadFrame(int fd) {
    std::uint32_t size = 0;
    if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size) || size > kLongestFrame) {
        return std::nullopt;
    }
    std::string body(size, '\0');
    if (!ReadAll(fd, body.data(), size)) {
        return std::nullopt;
    }
    return body;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SameUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == getuid();
}

// Sockets of copies that are gone: their process no longer exists.
void RemoveStaleSockets(const std::string& dir) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) {
        return;
    }
    while (dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        const size_t dot = name.find(".sock");
        if (dot == std::string::npos || dot + 5 != name.size()) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::atol(name.substr(0, dot).c_str()));
        if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) {
            unlink((dir + "/" + name).c_str());
        }
    }
    closedir(listing);
}

struct Server {
    std::mutex lock;  // guards everything below
    int listening = -1;
    std::string path;
    std::thread acceptor;
    std::function<std::string(const std::string&)> handle;
};

Server& TheServer() {
    static auto* server = new Server;
    return *server;
}

void Answer(int fd, std::function<std::string(const std::string&)> handle) {
    if (std::optional<std::string> request = ReadFrame(fd)) {
        WriteFrame(fd, handle(*request));
    }
    close(fd);
}

void AcceptLoop(int listening, std::function<std::string(const std::string&)> handle) {
    while (true) {
        int fd = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;  // closed by StopPeerServer
        }
        if (!SameUser(fd)) {
            close(fd);
            continue;
        }
        std::thread(Answer, fd, handle).detach();
    }
}

// The reply to one request, read by its own thread so that the caller can
// serve messages while it waits. Guarded by Wm().lock.
struct PendingReply {
    bool done = false;
    std::optional<std::string> reply;
    std::condition_variable* wake = nullptr;
};

}  // namespace

std::optional<std::string> PeerSocketPath(pid_t pid) {
    std::optional<std::string> dir = dos::PrivateRuntimeDirectory("peers");
    if (!dir) {
        return std::nullopt;
    }
    return *dir + "/" + std::to_string(pid) + ".sock";
}

bool StartPeerServer(std::function<std::string(const std::string& request)> handle) {
    Server& server = TheServer();
    std::lock_guard guard(server.lock);
    if (server.listening >= 0) {
        return true;
    }
    std::optional<std::string> path = PeerSocketPath(getpid());
    sockaddr_un address;
    if (!path || !FillAddress(*path, address)) {
        return false;
    }
    RemoveStaleSockets(path->substr(0, path->rfind('/')));
    // Only a crashed copy with our process id can have left this name.
    unlink(path->c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    server.listening = fd;
    server.path = *path;
    server.acceptor = std::thread(AcceptLoop, fd, std::move(handle));
    return true;
}

void StopPeerServer() {
    Server& server = TheServer();
    std::lock_guard guard(server.lock);
    if (server.listening < 0) {
        return;
    }
    // shutdown wakes the accept; the descriptor is closed only after the
    // acceptor is gone, so that it cannot accept on a reused number.
    shutdown(server.listening, SHUT_RDWR);
    server.acceptor.join();
    close(server.listening);
    unlink(server.path.c_str());
    server.listening = -1;
}

std::optional<std::string> CallPeer(pid_t pid, const std::string& request) {
    std::optional<std::string> path = PeerSocketPath(pid);
    sockaddr_un address;
    if (!path || !FillAddress(*path, address)) {
        return std::nullopt;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || !SameUser(fd) ||
        !WriteFrame(fd, request)) {
        close(fd);
        return std::nullopt;
    }
    PendingReply pending;
    std::condition_variable localWake;
    WmLock lock(Wm().lock);
    MessageQueue* own = CurrentQueueLocked();
    pending.wake = own != nullptr ? &own->wake : &localWake;
    lock.unlock();
    std::thread reader([fd, &pending] {
        std::optional<std::string> reply = ReadFrame(fd);
        WmLock readerLock(Wm().lock);
        pending.reply = std::move(reply);
        pending.done = true;
        pending.wake->notify_all();
    });
    lock.lock();
    while (!pending.done) {
        if (own != nullptr && ProcessOneSentLocked(lock, *own)) {
            continue;
        }
        pending.wake->wait(lock);
    }
    lock.unlock();
    reader.join();
    close(fd);
    return std::move(pending.reply);
}

}  // namespace pm
