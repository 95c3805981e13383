// Drawing a menu bar or a menu pane through the PM look: raised border,
// highlighted item, check marks, disabled text, separators, cascade arrows.
#include "menu_window.h"

#include "pm/look.h"

namespace pm {
namespace {

constexpr LONG kMarkSize = 12;

RECTL MarkBox(const RECTL& item, LONG left) {
    LONG midY = (item.yBottom + item.yTop) / 2;
    return {left, midY - kMarkSize / 2, left + kMarkSize, midY + kMarkSize / 2};
}

void PaintItem(HPS hps, HWND hwnd, const MenuEntry& entry, const RECTL& item,
               const MenuLayout& layout, bool vertical, bool selected) {
    if (entry.IsSeparator()) {
        if (vertical) {
            look::DrawSeparator(hps, item);
        }
        return;
    }
    ULONG color = look::Foreground(hwnd, SYSCLR_MENUTEXT);
    if (selected) {
        // The highlighted item stands out as a raised 3-D box.
        look::Fill(hps, item, look::Rgb(SYSCLR_MENUHILITEBGND));
        look::DrawEdge(hps, item, look::Edge::kRaised);
        color = look::Rgb(SYSCLR_MENUHILITE);
    }
    bool enabled = !entry.IsDisabled();
    std::string label = entry.text.substr(0, entry.text.find('\t'));
    if (!vertical) {
        look::DrawLabel(hps, item, label, DT_CENTER | DT_VCENTER, color, enabled);
        return;
    }
    look::DrawLabel(hps, {layout.labelX, item.yBottom, layout.hintX, item.yTop}, label,
                    DT_LEFT | DT_VCENTER, color, enabled);
    std::string hint = ParseMenuText(entry.text).keyHint;
    if (!hint.empty()) {
        look::DrawLabel(hps, {layout.hintX, item.yBottom, item.xRight, item.yTop}, hint,
                        DT_LEFT | DT_VCENTER, color, enabled);
    }
    if (entry.attribute & MIA_CHECKED) {
        look::DrawCheckMark(hps, MarkBox(item, item.xLeft + 3), color);
    }
    if (entry.submenu) {
        look::DrawArrow(hps, MarkBox(item, item.xRight - kMarkSize - 2), look::Arrow::kRight,
                        color);
    }
}

}  // namespace

void PaintMenu(const MenuWindowState& state) {
    HPS hps = WinBeginPaint(state.hwnd, NULLHANDLE, nullptr);
    RECTL all{};
    WinQueryWindowRect(state.hwnd, &all);
    look::Fill(hps, all, look::Background(state.hwnd, SYSCLR_MENU));
    bool bar = state.IsRoot() && state.IsBar();
    const MenuLevel* level = LevelShownBy(state);
    const MenuModel* model = bar ? &state.model : (level ? level->model : nullptr);
    if (model) {
        const bool anySelected = level && level->selected.has_value();
        const std::size_t selected = anySelected ? *level->selected : 0;
        MenuLayout layout = LayoutOfWindow(state);
        for (std::size_t i = 0; i < model->Count() && i < layout.items.size(); ++i) {
            PaintItem(hps, state.hwnd, model->At(i), layout.items[i], layout, !bar,
                      anySelected && selected == i);
        }
    }
    if (bar) {
        look::DrawSeparator(hps, {all.xLeft, all.yBottom, all.xRight, all.yBottom + 2});
    } else {
        look::DrawEdge(hps, all, look::Edge::kRaised);
    }
    WinEndPaint(hps);
}

}  // namespace pm
