// Mutex semaphores: DosCreateMutexSem, DosRequestMutexSem, DosReleaseMutexSem,
// DosQueryMutexSem, DosCloseMutexSem.
//
// A named semaphore ("\SEM32\...") also holds an exclusive lock on a file
// under $XDG_RUNTIME_DIR for as long as it is open, so a second process (or a
// second creator here) gets ERROR_DUPLICATE_NAME, and the kernel drops the
// lock of a process that dies: nothing stale is left behind.
#include "runtime_dir.h"
#include "semaphore_table.h"
#include "thread_ids.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr std::string_view kNamePrefix = "\\SEM32\\";

struct MutexSem {
    std::mutex mutex;  // guards owner and count
    std::condition_variable released;
    TID owner = 0;
    ULONG count = 0;
    int lockFd = -1;

    ~MutexSem() {
        if (lockFd >= 0)
            close(lockFd);
    }
};

dos::SemaphoreTable<MutexSem, HMTX> semaphores{1};

bool HasNamePrefix(std::string_view name) {
    if (name.size() <= kNamePrefix.size())
        return false;
    for (size_t i = 0; i < kNamePrefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != kNamePrefix[i])
            return false;
    return true;
}

// Semaphore names ignore case; separators become underscores.
std::string LockFileName(std::string_view name) {
    std::string file;
    for (char c : name.substr(kNamePrefix.size()))
        file.push_back(c == '\\' || c == '/'
                           ? '_'
                           : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return file + ".lock";
}

APIRET LockName(std::string_view name, int& fd) {
    const auto dir = dos::PrivateRuntimeDirectory("sem");
    if (!dir)
        return ERROR_ACCESS_DENIED;
    const std::string path = *dir + "/" + LockFileName(name);
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        fd = -1;
        return err == EWOULDBLOCK ? ERROR_DUPLICATE_NAME : ERROR_ACCESS_DENIED;
    }
    return NO_ERROR;
}

}  // namespace

APIRET DosCreateMutexSem(PCSZ pszName, PHMTX phmtx, ULONG /*flAttr: every semaphore may be shared*/,
                         BOOL fState) {
    if (!phmtx)
        return ERROR_INVALID_PARAMETER;
    auto sem = std::make_shared<MutexSem>();
    if (pszName) {
        if (!HasNamePrefix(pszName))
            return ERROR_INVALID_NAME;
        if (APIRET rc = LockName(pszName, sem->lockFd); rc != NO_ERROR)
            return rc;
    }
    if (fState) {
        sem->owner = dos::CurrentThreadId();
        sem->count = 1;
    }
    *phmtx = semaphores.Add(std::move(sem));
    return NO_ERROR;
}

APIRET DosRequestMutexSem(HMTX hmtx, ULONG ulTimeout) {
    const auto sem = semaphores.Find(hmtx);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    const TID me = dos::CurrentThreadId();
    std::unique_lock lock(sem->mutex);
    if (sem->owner != me) {
        auto free = [&] { return sem->owner == 0; };
        if (ulTimeout == SEM_INDEFINITE_WAIT)
            sem->released.wait(lock, free);
        else if (!sem->released.wait_for(lock, std::chrono::milliseconds(ulTimeout), free))
            return ERROR_TIMEOUT;
        sem->owner = me;
    }
    ++sem->count;
    return NO_ERROR;
}

APIRET DosReleaseMutexSem(HMTX hmtx) {
    const auto sem = semaphores.Find(hmtx);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    if (sem->owner != dos::CurrentThreadId())
        return ERROR_NOT_OWNER;
    if (--sem->count == 0) {
        sem->owner = 0;
        sem->released.notify_one();
    }
    return NO_ERROR;
}

APIRET DosQueryMutexSem(HMTX hmtx, PID* ppid, PTID ptid, PULONG pulCount) {
    if (!ppid || !ptid || !pulCount)
        return ERROR_INVALID_PARAMETER;
    const auto sem = semaphores.Find(hmtx);
    if (!sem)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(sem->mutex);
    *ppid = sem->owner ? static_cast<PID>(getpid()) : 0;
    *ptid = sem->owner;
    *pulCount = sem->count;
    return NO_ERROR;
}

APIRET DosCloseMutexSem(HMTX hmtx) {
    return semaphores.Close(hmtx, [](MutexSem& sem) {
        std::lock_guard lock(sem.mutex);
        return sem.owner != 0 ? dos::CloseVerdict::kBusy : dos::CloseVerdict::kClosed;
    });
}
