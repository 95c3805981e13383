#include "menu_resource.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace pm {
namespace {

// Menus are registered at start-up and loaded by any PM thread.
std::mutex registryLock;
std::map<std::pair<HMODULE, ULONG>, std::shared_ptr<const MenuTemplate>>& Registry() {
    static std::map<std::pair<HMODULE, ULONG>, std::shared_ptr<const MenuTemplate>> menus;
    return menus;
}

}  // namespace

MenuItemTemplate MenuItem(USHORT id, std::string text, USHORT attribute) {
    return {id, std::move(text), MIS_TEXT, attribute, {}};
}

MenuItemTemplate SysCommandItem(USHORT id, std::string text) {
    return {id, std::move(text), static_cast<USHORT>(MIS_TEXT | MIS_SYSCOMMAND), 0, {}};
}

MenuItemTemplate MenuSeparator() {
    return {0, "", MIS_SEPARATOR, 0, {}};
}

MenuItemTemplate Submenu(USHORT id, std::string text, std::vector<MenuItemTemplate> items) {
    return {id, std::move(text), static_cast<USHORT>(MIS_TEXT | MIS_SUBMENU), 0, std::move(items)};
}

void RegisterMenuResource(HMODULE hmod, ULONG id, MenuTemplate menu) {
    std::lock_guard lock(registryLock);
    Registry()[{hmod, id}] = std::make_shared<const MenuTemplate>(std::move(menu));
}

const MenuTemplate* FindMenuResource(HMODULE hmod, ULONG id) {
    std::lock_guard lock(registryLock);
    auto found = Registry().find({hmod, id});
    return found == Registry().end() ? nullptr : found->second.get();
}

}  // namespace pm
