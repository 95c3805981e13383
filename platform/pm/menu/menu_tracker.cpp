#include "menu_tracker.h"

#include "menu_text.h"

namespace pm {
namespace {

std::optional<std::size_t> FirstSelectable(const MenuModel& model) {
    for (std::size_t i = 0; i < model.Count(); ++i) {
        if (model.At(i).IsSelectable()) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

void MenuTracker::Start(std::optional<USHORT> selectId) {
    levels_.assign(1, MenuLevel{&root_, std::nullopt});
    if (selectId) {
        levels_[0].selected = root_.PositionOf(*selectId);
    }
    if (!levels_[0].selected && kind_ == MenuKind::kBar) {
        levels_[0].selected = FirstSelectable(root_);
    }
}

std::optional<USHORT> MenuTracker::SelectedId() const {
    if (levels_.empty() || !levels_.back().selected) {
        return std::nullopt;
    }
    return levels_.back().model->At(*levels_.back().selected).id;
}

std::optional<std::size_t> MenuTracker::DeepestHighlightedLevel() const {
    for (std::size_t level = levels_.size(); level-- > 0;) {
        if (levels_[level].selected) {
            return level;
        }
    }
    return std::nullopt;
}

MenuEntry* MenuTracker::SelectedEntry(std::size_t level) {
    const MenuLevel& current = levels_[level];
    return current.selected ? &current.model->At(*current.selected) : nullptr;
}

MenuAction MenuTracker::VirtualKey(USHORT vkey) {
    if (!IsActive()) {
        return {};
    }
    std::size_t deepest = levels_.size() - 1;
    bool vertical = IsVertical(deepest);
    switch (vkey) {
        case VK_ESC:
            return Escape();
        case VK_UP:
        case VK_DOWN:
            if (vertical) {
                MoveSelection(deepest, vkey == VK_DOWN ? 1 : -1);
            } else {
                OpenSubmenu(deepest, true);
            }
            return {};
        case VK_LEFT:
            if (!vertical) {
                MoveBar(-1);
            } else if (deepest > 1 || (deepest == 1 && kind_ == MenuKind::kPopup)) {
                levels_.pop_back();
            } else if (deepest == 1) {
                MoveBar(-1);
            }
            return {};
        case VK_RIGHT: {
            MenuEntry* entry = SelectedEntry(deepest);
            if (vertical && entry && entry->submenu && !entry->IsDisabled()) {
                OpenSubmenu(deepest, true);
            } else if (kind_ == MenuKind::kBar) {
                MoveBar(1);
            }
            return {};
        }
        case VK_NEWLINE:
        case VK_ENTER:
            if (levels_[deepest].selected) {
                return Activate(deepest, *levels_[deepest].selected, true);
            }
            return {};
        default:
            return {};
    }
}

MenuAction MenuTracker::Character(unsigned ch) {
    if (!IsActive()) {
        return {};
    }
    std::size_t deepest = levels_.size() - 1;
    MenuModel& model = *levels_[deepest].model;
    for (std::size_t i = 0; i < model.Count(); ++i) {
        const MenuEntry& entry = model.At(i);
        if (entry.IsSelectable() && MatchesMnemonic(ParseMenuText(entry.text).Mnemonic(), ch)) {
            return Activate(deepest, i, true);
        }
    }
    return {};
}

MenuAction MenuTracker::Click(std::size_t level, std::size_t position) {
    if (level >= levels_.size() || position >= levels_[level].model->Count() ||
        !levels_[level].model->At(position).IsSelectable()) {
        return {};
    }
    bool dropDownOpen = level == 0 && kind_ == MenuKind::kBar && levels_.size() > 1 &&
                        levels_[0].selected == position;
    if (dropDownOpen) {
        End();
        return {MenuAction::Kind::kEnd, 0};
    }
    return Activate(level, position, false);
}

void MenuTracker::Hover(std::size_t level, std::size_t position) {
    if (level >= levels_.size() || position >= levels_[level].model->Count() ||
        !levels_[level].model->At(position).IsSelectable()) {
        return;
    }
    bool submenuWasOpen = levels_.size() > level + 1;
    if (levels_[level].selected == position && submenuWasOpen) {
        return;
    }
    levels_.resize(level + 1);
    levels_[level].selected = position;
    bool opensOnHover = IsVertical(level) || submenuWasOpen;
    if (opensOnHover && levels_[level].model->At(position).submenu) {
        OpenSubmenu(level, false);
    }
}

MenuAction MenuTracker::Activate(std::size_t level, std::size_t position,
                                 bool selectFirstInSubmenu) {
    levels_.resize(level + 1);
    levels_[level].selected = position;
    MenuEntry& entry = levels_[level].model->At(position);
    if (entry.IsDisabled()) {
        return {};
    }
    if (entry.submenu) {
        OpenSubmenu(level, selectFirstInSubmenu);
        return {};
    }
    return Finish(entry);
}

MenuAction MenuTracker::Finish(const MenuEntry& entry) {
    MenuAction action{
        (entry.style & MIS_SYSCOMMAND) ? MenuAction::Kind::kSysCommand : MenuAction::Kind::kCommand,
        entry.id};
    End();
    return action;
}

void MenuTracker::OpenSubmenu(std::size_t level, bool selectFirst) {
    MenuEntry* entry = SelectedEntry(level);
    if (!entry || !entry->submenu || entry->IsDisabled()) {
        return;
    }
    levels_.resize(level + 1);
    MenuLevel opened{entry->submenu.get(), std::nullopt};
    if (selectFirst) {
        opened.selected = FirstSelectable(*opened.model);
    }
    levels_.push_back(opened);
}

void MenuTracker::MoveSelection(std::size_t level, int direction) {
    MenuLevel& current = levels_[level];
    std::size_t count = current.model->Count();
    if (count == 0) {
        return;
    }
    std::size_t position = current.selected ? *current.selected : (direction > 0 ? count - 1 : 0);
    for (std::size_t step = 0; step < count; ++step) {
        position = (position + count + static_cast<std::size_t>(direction)) % count;
        if (current.model->At(position).IsSelectable()) {
            current.selected = position;
            return;
        }
    }
}

void MenuTracker::MoveBar(int direction) {
    bool dropDownWasOpen = levels_.size() > 1;
    levels_.resize(1);
    MoveSelection(0, direction);
    if (dropDownWasOpen) {
        OpenSubmenu(0, true);
    }
}

MenuAction MenuTracker::Escape() {
    if (levels_.size() > 1) {
        levels_.pop_back();
        return {};
    }
    End();
    return {MenuAction::Kind::kEnd, 0};
}

}  // namespace pm
