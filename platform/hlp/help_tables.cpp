#include "help_tables.h"

#include <cstdint>
#include <mutex>
#include <utility>

namespace hlp {
namespace {

// Registered at start-up, read when a help instance is created on any thread.
struct HelpResources {
    std::mutex lock;
    std::map<std::pair<HMODULE, ULONG>, std::vector<HelpItem>> tables;
    std::map<std::pair<HMODULE, ULONG>, std::vector<HelpSubitem>> subtables;
};

HelpResources& Resources() {
    static HelpResources resources;
    return resources;
}

std::optional<USHORT> ResourceIdOf(PHELPTABLE table) {
    auto value = reinterpret_cast<std::uintptr_t>(table);
    if ((value & ~std::uintptr_t{0xFFFF}) == 0xFFFF0000u) {
        return static_cast<USHORT>(value & 0xFFFF);
    }
    return std::nullopt;
}

// An OS/2 subtable: the entry size in USHORTs, then entries whose first two
// USHORTs are item and panel, up to a zero item.
std::map<USHORT, USHORT> PanelsOfSubtable(const HELPSUBTABLE* subtable) {
    std::map<USHORT, USHORT> panels;
    if (!subtable || subtable[0] < 2) {
        return panels;
    }
    USHORT entrySize = subtable[0];
    for (const HELPSUBTABLE* entry = subtable + 1; entry[0] != 0; entry += entrySize) {
        panels[entry[0]] = entry[1];
    }
    return panels;
}

}  // namespace

void RegisterHelpTableResource(HMODULE hmod, ULONG id, std::vector<HelpItem> items) {
    std::lock_guard lock(Resources().lock);
    Resources().tables[{hmod, id}] = std::move(items);
}

void RegisterHelpSubtableResource(HMODULE hmod, ULONG id, std::vector<HelpSubitem> subitems) {
    std::lock_guard lock(Resources().lock);
    Resources().subtables[{hmod, id}] = std::move(subitems);
}

std::optional<HelpTable> HelpTable::FromInit(PHELPTABLE table, HMODULE hmod) {
    HelpTable result;
    if (!table) {
        return result;
    }
    if (auto resourceId = ResourceIdOf(table)) {
        HelpResources& resources = Resources();
        std::lock_guard lock(resources.lock);
        auto found = resources.tables.find({hmod, *resourceId});
        if (found == resources.tables.end()) {
            return std::nullopt;
        }
        for (const HelpItem& item : found->second) {
            WindowHelp& window = result.windows_[item.windowId];
            window.extendedPanel = item.extendedPanel;
            auto subtable = resources.subtables.find({hmod, item.subtableId});
            if (subtable != resources.subtables.end()) {
                for (const HelpSubitem& subitem : subtable->second) {
                    window.panels[subitem.itemId] = subitem.panelId;
                }
            }
        }
        return result;
    }
    for (const HELPTABLE* entry = table; entry->idAppWindow != 0; ++entry) {
        WindowHelp& window = result.windows_[entry->idAppWindow];
        window.extendedPanel = entry->idExtPanel;
        window.panels = PanelsOfSubtable(entry->phstHelpSubTable);
    }
    return result;
}

const WindowHelp* HelpTable::ForWindow(USHORT windowId) const {
    auto found = windows_.find(windowId);
    return found == windows_.end() ? nullptr : &found->second;
}

std::optional<USHORT> HelpTable::PanelOf(USHORT windowId, USHORT itemId) const {
    const WindowHelp* window = ForWindow(windowId);
    if (!window) {
        return std::nullopt;
    }
    auto found = window->panels.find(itemId);
    if (found == window->panels.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::set<USHORT> HelpTable::Panels() const {
    std::set<USHORT> panels;
    for (const auto& [windowId, window] : windows_) {
        panels.insert(window.extendedPanel);
        for (const auto& [itemId, panel] : window.panels) {
            panels.insert(panel);
        }
    }
    panels.erase(0);
    return panels;
}

}  // namespace hlp
