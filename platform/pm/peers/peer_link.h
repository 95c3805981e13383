// The link between running copies of the program: each copy listens on its
// own Unix socket in the private runtime directory, named by its process id,
// and answers requests from copies of the same user. A request is one
// connection: one frame out, one frame back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace pm {

// The socket of the copy with this process id.
std::optional<std::string> PeerSocketPath(pid_t pid);

// Starts listening (once); `handle` turns each request into its reply and
// runs on a thread of its own per request. A socket left by a crashed copy
// that had our process id is replaced; those of other crashed copies are
// removed. False when the socket cannot be made.
bool StartPeerServer(std::function<std::string(const std::string& request)> handle);
// Stops listening and removes the socket; requests being answered finish.
void StopPeerServer();

// Sends a request to the copy with this process id and waits for its reply.
// On a PM thread it serves messages sent to it meanwhile, so two copies that
// send to each other do not deadlock. None when the copy is not running, is
// not ours, or ends before it has answered.
std::optional<std::string> CallPeer(pid_t pid, const std::string& request);

}  // namespace pm
