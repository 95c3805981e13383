#include "menu_model.h"

#include <utility>

namespace pm {

MenuModel::MenuModel(const std::vector<MenuItemTemplate>& items) {
    items_.reserve(items.size());
    for (const MenuItemTemplate& item : items) {
        MenuEntry entry;
        entry.id = item.id;
        entry.style = item.style;
        entry.attribute = item.attribute;
        entry.text = item.text;
        if (item.style & MIS_SUBMENU) {
            entry.submenu = std::make_unique<MenuModel>(item.submenu);
        }
        items_.push_back(std::move(entry));
    }
}

MenuEntry* MenuModel::Find(USHORT id, SearchScope scope) {
    return const_cast<MenuEntry*>(std::as_const(*this).Find(id, scope));
}

const MenuEntry* MenuModel::Find(USHORT id, SearchScope scope) const {
    for (const MenuEntry& entry : items_) {
        if (entry.id == id && !entry.IsSeparator()) {
            return &entry;
        }
    }
    if (scope == SearchScope::kThisMenu) {
        return nullptr;
    }
    for (const MenuEntry& entry : items_) {
        if (entry.submenu) {
            if (const MenuEntry* found = entry.submenu->Find(id, scope)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::optional<std::size_t> MenuModel::PositionOf(USHORT id) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].id == id && !items_[i].IsSeparator()) {
            return i;
        }
    }
    return std::nullopt;
}

bool MenuModel::SetAttribute(USHORT id, SearchScope scope, USHORT mask, USHORT data) {
    MenuEntry* entry = Find(id, scope);
    if (!entry) {
        return false;
    }
    entry->attribute = static_cast<USHORT>((entry->attribute & ~mask) | (data & mask));
    return true;
}

USHORT MenuModel::QueryAttribute(USHORT id, SearchScope scope, USHORT mask) const {
    const MenuEntry* entry = Find(id, scope);
    return entry ? static_cast<USHORT>(entry->attribute & mask) : 0;
}

bool MenuModel::SetText(USHORT id, std::string text) {
    MenuEntry* entry = Find(id, SearchScope::kIncludeSubmenus);
    if (!entry) {
        return false;
    }
    entry->text = std::move(text);
    return true;
}

const std::string* MenuModel::Text(USHORT id) const {
    const MenuEntry* entry = Find(id, SearchScope::kIncludeSubmenus);
    return entry ? &entry->text : nullptr;
}

bool MenuModel::IsItemValid(USHORT id, SearchScope scope) const {
    for (const MenuEntry& entry : items_) {
        if (entry.id == id && !entry.IsSeparator()) {
            return !entry.IsDisabled();
        }
    }
    if (scope == SearchScope::kThisMenu) {
        return false;
    }
    for (const MenuEntry& entry : items_) {
        if (entry.submenu && entry.submenu->Find(id, scope)) {
            return !entry.IsDisabled() && entry.submenu->IsItemValid(id, scope);
        }
    }
    return false;
}

SHORT MenuModel::Insert(const MENUITEM& item, std::string text) {
    std::size_t position = items_.size();
    if (item.iPosition != MIT_END) {
        if (item.iPosition < 0 || static_cast<std::size_t>(item.iPosition) > items_.size()) {
            return MIT_ERROR;
        }
        position = static_cast<std::size_t>(item.iPosition);
    }
    MenuEntry entry;
    entry.id = item.id;
    entry.style = item.afStyle;
    entry.attribute = item.afAttribute;
    entry.text = std::move(text);
    entry.handle = item.hItem;
    if (item.afStyle & MIS_SUBMENU) {
        entry.submenu = std::make_unique<MenuModel>();
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
    return static_cast<SHORT>(position);
}

bool MenuModel::Delete(USHORT id, SearchScope scope) {
    if (auto position = PositionOf(id)) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(*position));
        return true;
    }
    if (scope == SearchScope::kThisMenu) {
        return false;
    }
    for (MenuEntry& entry : items_) {
        if (entry.submenu && entry.submenu->Delete(id, scope)) {
            return true;
        }
    }
    return false;
}

}  // namespace pm
