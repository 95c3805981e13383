#include "accel_resource.h"

#include <map>
#include <mutex>
#include <utility>

namespace pm {
namespace {

// Tables are registered at start-up and used from every PM thread.
struct AccelStore {
    std::mutex lock;
    std::map<std::pair<HMODULE, ULONG>, std::vector<ACCEL>> resources;
    std::map<HACCEL, std::vector<ACCEL>> handles;
    HACCEL nextHandle = 0x4A000001;
};

AccelStore& Store() {
    static AccelStore store;
    return store;
}

}  // namespace

void RegisterAccelResource(HMODULE hmod, ULONG id, std::vector<ACCEL> entries) {
    AccelStore& store = Store();
    std::lock_guard lock(store.lock);
    store.resources[{hmod, id}] = std::move(entries);
}

std::optional<std::vector<ACCEL>> FindAccelResource(HMODULE hmod, ULONG id) {
    AccelStore& store = Store();
    std::lock_guard lock(store.lock);
    auto found = store.resources.find({hmod, id});
    if (found == store.resources.end()) {
        return std::nullopt;
    }
    return found->second;
}

HACCEL CreateAccelHandle(std::vector<ACCEL> entries) {
    AccelStore& store = Store();
    std::lock_guard lock(store.lock);
    HACCEL handle = store.nextHandle++;
    store.handles[handle] = std::move(entries);
    return handle;
}

bool DestroyAccelHandle(HACCEL haccel) {
    AccelStore& store = Store();
    std::lock_guard lock(store.lock);
    return store.handles.erase(haccel) == 1;
}

std::optional<std::vector<ACCEL>> AccelEntries(HACCEL haccel) {
    AccelStore& store = Store();
    std::lock_guard lock(store.lock);
    auto found = store.handles.find(haccel);
    if (found == store.handles.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace pm
