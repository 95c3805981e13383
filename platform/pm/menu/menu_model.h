// The items of one menu and of its submenus, with the lookups and attribute
// changes that the MM_ messages make. Used by the menu window; no window here.
#pragma once

#include "menu_resource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pm {

class MenuModel;

struct MenuEntry {
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    std::string text;
    ULONG handle = 0;                    // MENUITEM.hItem
    std::unique_ptr<MenuModel> submenu;  // set exactly when style has MIS_SUBMENU

    bool IsSeparator() const { return (style & MIS_SEPARATOR) != 0; }
    bool IsDisabled() const { return (attribute & MIA_DISABLED) != 0; }
    // Separators and static items can never be highlighted.
    bool IsSelectable() const { return (style & (MIS_SEPARATOR | MIS_STATIC)) == 0; }
};

enum class SearchScope {
    kThisMenu,
    kIncludeSubmenus,
};

inline SearchScope ScopeFromFlag(USHORT includeSubmenus) {
    return includeSubmenus ? SearchScope::kIncludeSubmenus : SearchScope::kThisMenu;
}

class MenuModel {
  public:
    MenuModel() = default;
    explicit MenuModel(const std::vector<MenuItemTemplate>& items);

    std::size_t Count() const { return items_.size(); }
    MenuEntry& At(std::size_t position) { return items_[position]; }
    const MenuEntry& At(std::size_t position) const { return items_[position]; }

    // Depth first, this menu's items before those of its submenus' items.
    MenuEntry* Find(USHORT id, SearchScope scope);
    const MenuEntry* Find(USHORT id, SearchScope scope) const;
    // Position in this menu, nullopt when the id is not one of its items.
    std::optional<std::size_t> PositionOf(USHORT id) const;

    // MM_SETITEMATTR: the bits of `mask` take the values in `data`.
    bool SetAttribute(USHORT id, SearchScope scope, USHORT mask, USHORT data);
    // MM_QUERYITEMATTR: the item's attribute bits of `mask`; 0 when not found.
    USHORT QueryAttribute(USHORT id, SearchScope scope, USHORT mask) const;
    // Finds the item in this menu or any submenu, as MM_SETITEMTEXT does.
    bool SetText(USHORT id, std::string text);
    const std::string* Text(USHORT id) const;
    // MM_ISITEMVALID: the item exists and neither it nor a submenu that holds
    // it is disabled.
    bool IsItemValid(USHORT id, SearchScope scope) const;

    // MM_INSERTITEM: position MIT_END appends; returns the position or
    // MIT_ERROR. A MIS_SUBMENU item starts with an empty submenu.
    SHORT Insert(const MENUITEM& item, std::string text);
    // MM_DELETEITEM: removes the item (and its submenu); false when not found.
    bool Delete(USHORT id, SearchScope scope);

  private:
    std::vector<MenuEntry> items_;
};

}  // namespace pm
