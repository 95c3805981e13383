#include "pm/dialog/dialog_registry.h"

#include <condition_variable>
#include <map>
#include <mutex>

namespace pm::dialog {
namespace {

struct Registry {
    std::mutex lock;  // dialogs live on every PM thread; tests look from their own
    std::condition_variable becameReady;
    std::map<HWND, DialogRecord> dialogs;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

HWND NewestLocked(const Registry& registry, ULONG idDlg) {
    HWND newest = NULLHANDLE;
    for (const auto& [hwnd, record] : registry.dialogs) {
        if (record.idDlg == idDlg && record.ready && !record.dismissed && hwnd > newest &&
            WinIsWindow(NULLHANDLE, hwnd)) {
            newest = hwnd;
        }
    }
    return newest;
}

}  // namespace

void AddDialog(const DialogRecord& record) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.dialogs[record.hwnd] = record;
}

void RemoveDialog(HWND hwnd) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    registry.dialogs.erase(hwnd);
}

std::optional<DialogRecord> FindDialog(HWND hwnd) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.dialogs.find(hwnd);
    if (found == registry.dialogs.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool IsDialog(HWND hwnd) {
    return FindDialog(hwnd).has_value();
}

void MarkReady(HWND hwnd) {
    Registry& registry = TheRegistry();
    {
        std::lock_guard guard(registry.lock);
        auto found = registry.dialogs.find(hwnd);
        if (found != registry.dialogs.end()) {
            found->second.ready = true;
        }
    }
    registry.becameReady.notify_all();
}

void SetDefaultButton(HWND hwnd, HWND button) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.dialogs.find(hwnd);
    if (found != registry.dialogs.end()) {
        found->second.defaultButton = button;
    }
}

bool MarkDismissed(HWND hwnd, ULONG result) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.dialogs.find(hwnd);
    if (found == registry.dialogs.end()) {
        return false;
    }
    found->second.dismissed = true;
    found->second.result = result;
    return true;
}

HWND WaitForDialogById(ULONG idDlg, std::chrono::milliseconds timeout) {
    Registry& registry = TheRegistry();
    std::unique_lock lock(registry.lock);
    HWND found = NULLHANDLE;
    registry.becameReady.wait_for(lock, timeout, [&] {
        found = NewestLocked(registry, idDlg);
        return found != NULLHANDLE;
    });
    return found;
}

}  // namespace pm::dialog
