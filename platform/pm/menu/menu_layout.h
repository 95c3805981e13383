// Where the items of a menu go: side by side in a menu bar, one under the
// other in a pull-down or pop-up. Coordinates are PM's (origin lower left).
#pragma once

#include "menu_model.h"
#include "menu_text.h"

#include <optional>
#include <vector>

namespace pm {

struct MenuLayout {
    std::vector<RECTL> items;  // one per entry, in the menu's window coordinates
    SIZEL size{};              // the whole menu window
    LONG labelX = 0;           // vertical menus: where labels start
    LONG hintX = 0;            // vertical menus: where key hints start

    std::optional<std::size_t> ItemAt(POINTL point) const;
};

// A bar fills `width`; its height is one row of items.
MenuLayout LayoutMenuBar(const MenuModel& model, const TextMeasure& measure, LONG width);
LONG MenuBarHeight(const TextMeasure& measure);
MenuLayout LayoutVerticalMenu(const MenuModel& model, const TextMeasure& measure);

// Lower-left corner for a window of `size` wanted at `wanted`, moved inside
// the screen where it would stick out.
POINTL KeepOnScreen(POINTL wanted, SIZEL size, SIZEL screen);

}  // namespace pm
