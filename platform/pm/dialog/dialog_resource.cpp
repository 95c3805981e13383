#include "pm/dialog/dialog_resource.h"

#include <map>
#include <mutex>
#include <utility>

namespace pm {
namespace {

struct DialogResources {
    std::mutex lock;  // dialogs are loaded on any PM thread
    std::map<std::pair<HMODULE, ULONG>, std::shared_ptr<const DialogTemplate>> dialogs;
};

DialogResources& Resources() {
    static DialogResources resources;
    return resources;
}

}  // namespace

void RegisterDialogResource(HMODULE hmod, ULONG id, DialogTemplate dialog) {
    auto shared = std::make_shared<const DialogTemplate>(std::move(dialog));
    DialogResources& resources = Resources();
    std::lock_guard guard(resources.lock);
    resources.dialogs[{hmod, id}] = std::move(shared);
}

std::shared_ptr<const DialogTemplate> FindDialogResource(HMODULE hmod, ULONG id) {
    DialogResources& resources = Resources();
    std::lock_guard guard(resources.lock);
    auto found = resources.dialogs.find({hmod, id});
    return found == resources.dialogs.end() ? nullptr : found->second;
}

}  // namespace pm
