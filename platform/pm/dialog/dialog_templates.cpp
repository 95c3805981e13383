// The registry of dialog templates compiled into the program, by module and
// resource id, as WinDlgBox and WinLoadDlg look them up.
#include <map>
#include <mutex>
#include <utility>

#include <os2.h>

namespace {

struct TemplateRegistry {
    std::mutex lock;  // dialogs are loaded on any PM thread
    std::map<std::pair<HMODULE, ULONG>, PDLGTEMPLATE> templates;
};

TemplateRegistry& Registry() {
    static TemplateRegistry registry;
    return registry;
}

}  // namespace

BOOL WinRegisterDlgTemplate(HMODULE hmod, PDLGTEMPLATE pdlgt) {
    if (!pdlgt || (pdlgt->cControls > 0 && !pdlgt->pControls)) {
        return FALSE;
    }
    TemplateRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.templates[{hmod, pdlgt->idDlg}] = pdlgt;
    return TRUE;
}

PDLGTEMPLATE WinQueryDlgTemplate(HMODULE hmod, ULONG idDlg) {
    TemplateRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto found = registry.templates.find({hmod, idDlg});
    return found == registry.templates.end() ? nullptr : found->second;
}
