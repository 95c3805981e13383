#include "menu_layout.h"

#include <algorithm>

namespace pm {
namespace {

constexpr LONG kBarItemPadding = 8;
constexpr LONG kBorder = 2;
constexpr LONG kCheckColumn = 18;
constexpr LONG kHintGap = 24;
constexpr LONG kArrowColumn = 16;
constexpr LONG kItemVerticalPadding = 2;
constexpr LONG kSeparatorHeight = 8;

LONG ItemHeight(const MenuEntry& entry, const TextMeasure& measure) {
    return entry.IsSeparator() ? kSeparatorHeight : measure.lineHeight + 2 * kItemVerticalPadding;
}

}  // namespace

std::optional<std::size_t> MenuLayout::ItemAt(POINTL point) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RECTL& r = items[i];
        if (point.x >= r.xLeft && point.x < r.xRight && point.y >= r.yBottom && point.y < r.yTop) {
            return i;
        }
    }
    return std::nullopt;
}

MenuLayout LayoutMenuBar(const MenuModel& model, const TextMeasure& measure, SIZEL size) {
    MenuLayout layout;
    layout.size = size;
    LONG x = 0;
    for (std::size_t i = 0; i < model.Count(); ++i) {
        const MenuEntry& entry = model.At(i);
        LONG itemWidth = entry.IsSeparator()
                             ? kBarItemPadding
                             : measure.width(ParseMenuText(entry.text).label) + 2 * kBarItemPadding;
        layout.items.push_back({x, 0, x + itemWidth, layout.size.cy});
        x += itemWidth;
    }
    return layout;
}

MenuLayout LayoutVerticalMenu(const MenuModel& model, const TextMeasure& measure) {
    MenuLayout layout;
    LONG labelWidth = 0;
    LONG hintWidth = 0;
    LONG height = 2 * kBorder;
    for (std::size_t i = 0; i < model.Count(); ++i) {
        const MenuEntry& entry = model.At(i);
        MenuText text = ParseMenuText(entry.text);
        labelWidth = std::max(labelWidth, measure.width(text.label));
        hintWidth = std::max(hintWidth, measure.width(text.keyHint));
        height += ItemHeight(entry, measure);
    }
    layout.labelX = kBorder + kCheckColumn;
    layout.hintX = layout.labelX + labelWidth + kHintGap;
    LONG width = layout.hintX + hintWidth + kArrowColumn + kBorder;
    layout.size = {width, height};
    LONG top = height - kBorder;
    for (std::size_t i = 0; i < model.Count(); ++i) {
        LONG itemHeight = ItemHeight(model.At(i), measure);
        layout.items.push_back({kBorder, top - itemHeight, width - kBorder, top});
        top -= itemHeight;
    }
    return layout;
}

POINTL KeepOnScreen(POINTL wanted, SIZEL size, SIZEL screen) {
    return {std::clamp(wanted.x, 0, std::max(0, screen.cx - size.cx)),
            std::clamp(wanted.y, 0, std::max(0, screen.cy - size.cy))};
}

}  // namespace pm
