// posix_spawn with a clean child: only the standard handles are inherited and
// signal dispositions and the mask are reset, whatever the calling thread had.
// glibc's posix_spawn reports a failed exec (missing file, bad interpreter, no
// execute permission) as its result, so a start never succeeds by guesswork.
#include "process_spawner.h"

#include <signal.h>
#include <spawn.h>

#include <cerrno>

namespace shl {
namespace {

std::vector<char*> PointerArray(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        pointers.push_back(const_cast<char*>(s.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

class SpawnSetup {
  public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int Prepare(const SpawnRequest& request) {
        int error = 0;
        if (request.standardInput >= 0) {
            error = posix_spawn_file_actions_adddup2(&actions_, request.standardInput, 0);
        }
        if (error == 0 && request.standardOutput >= 0) {
            error = posix_spawn_file_actions_adddup2(&actions_, request.standardOutput, 1);
        }
        if (error == 0 && request.standardError >= 0) {
            error = posix_spawn_file_actions_adddup2(&actions_, request.standardError, 2);
        }
        if (error == 0) {
            error = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        }
        if (error == 0 && !request.workingDirectory.empty()) {
            error =
                posix_spawn_file_actions_addchdir_np(&actions_, request.workingDirectory.c_str());
        }
        sigset_t noSignals;
        sigset_t allSignals;
        sigemptyset(&noSignals);
        sigfillset(&allSignals);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (request.newSession) {
            flags |= POSIX_SPAWN_SETSID;
        }
        if (error == 0) {
            error = posix_spawnattr_setsigmask(&attributes_, &noSignals);
        }
        if (error == 0) {
            error = posix_spawnattr_setsigdefault(&attributes_, &allSignals);
        }
        if (error == 0) {
            error = posix_spawnattr_setflags(&attributes_, flags);
        }
        return error;
    }

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

SpawnResult SpawnProcess(const SpawnRequest& request) {
    if (request.executable.empty() || request.arguments.empty()) {
        return {-1, EINVAL};
    }
    SpawnSetup setup;
    if (int error = setup.Prepare(request); error != 0) {
        return {-1, error};
    }
    std::vector<char*> argv = PointerArray(request.arguments);
    std::vector<char*> envp = PointerArray(request.environment);
    pid_t pid = -1;
    int error = posix_spawn(&pid, request.executable.c_str(), setup.actions(), setup.attributes(),
                            argv.data(), envp.data());
    if (error != 0) {
        return {-1, error};
    }
    return {pid, 0};
}

}  // namespace shl
