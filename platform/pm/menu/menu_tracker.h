// Menu mode: which items are highlighted and which submenus are open while the
// user works a menu bar or a pop-up menu with the keyboard or the mouse. The
// menu window draws these levels and carries out the action a step returns.
#pragma once

#include "menu_model.h"

#include <optional>
#include <vector>

namespace pm {

enum class MenuKind {
    kBar,    // the root level is a horizontal bar; submenus drop down
    kPopup,  // the root level is itself a vertical pop-up
};

struct MenuLevel {
    MenuModel* model = nullptr;
    std::optional<std::size_t> selected;
};

struct MenuAction {
    enum class Kind {
        kNone,        // stay in menu mode
        kCommand,     // WM_COMMAND id to the owner, menu mode has ended
        kSysCommand,  // WM_SYSCOMMAND id to the owner, menu mode has ended
        kEnd,         // menu mode has ended without a choice
    };
    Kind kind = Kind::kNone;
    USHORT id = 0;

    bool operator==(const MenuAction&) const = default;
};

class MenuTracker {
  public:
    MenuTracker(MenuModel& root, MenuKind kind) : root_(root), kind_(kind) {}

    // Enters menu mode. A bar highlights `selectId` (else its first item) with
    // no submenu open; a pop-up opens with `selectId` highlighted, or nothing.
    void Start(std::optional<USHORT> selectId = std::nullopt);
    void End() { levels_.clear(); }
    bool IsActive() const { return !levels_.empty(); }

    // levels_[0] is the root menu; each open submenu adds one level.
    const std::vector<MenuLevel>& Levels() const { return levels_; }
    // The id of the highlighted item of the deepest level, if any.
    std::optional<USHORT> SelectedId() const;
    // The deepest level with a highlighted item: a drop-down opened with the
    // mouse highlights nothing, and its bar item is then the one highlighted.
    std::optional<std::size_t> DeepestHighlightedLevel() const;

    // VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_NEWLINE / VK_ENTER, VK_ESC.
    MenuAction VirtualKey(USHORT vkey);
    // A typed character: the mnemonic of an item of the deepest level.
    MenuAction Character(unsigned ch);
    // A click on an item: opens its submenu or chooses it. A click on the bar
    // item whose drop-down is open closes it and ends menu mode.
    MenuAction Click(std::size_t level, std::size_t position);
    // The pointer over an item highlights it; over a bar item while a submenu
    // is open, that item's submenu opens instead.
    void Hover(std::size_t level, std::size_t position);

  private:
    bool IsVertical(std::size_t level) const { return level > 0 || kind_ == MenuKind::kPopup; }
    MenuEntry* SelectedEntry(std::size_t level);
    MenuAction Activate(std::size_t level, std::size_t position, bool selectFirstInSubmenu);
    MenuAction Finish(const MenuEntry& entry);
    void OpenSubmenu(std::size_t level, bool selectFirst);
    void MoveSelection(std::size_t level, int direction);
    void MoveBar(int direction);
    MenuAction Escape();

    MenuModel& root_;
    MenuKind kind_;
    std::vector<MenuLevel> levels_;
};

}  // namespace pm
