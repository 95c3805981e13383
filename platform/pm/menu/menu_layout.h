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

// A bar's items stand side by side over its whole height.
MenuLayout LayoutMenuBar(const MenuModel& model, const TextMeasure& measure, SIZEL size);
MenuLayout LayoutVerticalMenu(const MenuModel& model, const TextMeasure& measure);

// Lower-left corner for a window of `size` wanted at `wanted`, moved inside
// the screen where it would stick out.
POINTL KeepOnScreen(POINTL wanted, SIZEL size, SIZEL screen);

}  // namespace pm
