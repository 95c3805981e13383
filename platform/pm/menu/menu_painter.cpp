// Drawing a menu bar or a menu pane in the grey 3-D look: raised border,
// highlighted item, check marks, disabled text, separators, cascade arrows.
#include "menu_window.h"

namespace pm {
namespace {

void Line(HPS hps, LONG color, POINTL from, POINTL to) {
    GpiSetColor(hps, color);
    GpiMove(hps, &from);
    GpiLine(hps, &to);
}

void RaisedEdge(HPS hps, const RECTL& r) {
    Line(hps, SYSCLR_BUTTONLIGHT, {r.xLeft, r.yBottom}, {r.xLeft, r.yTop - 1});
    Line(hps, SYSCLR_BUTTONLIGHT, {r.xLeft, r.yTop - 1}, {r.xRight - 1, r.yTop - 1});
    Line(hps, SYSCLR_BUTTONDARK, {r.xRight - 1, r.yTop - 1}, {r.xRight - 1, r.yBottom});
    Line(hps, SYSCLR_BUTTONDARK, {r.xRight - 1, r.yBottom}, {r.xLeft, r.yBottom});
}

void CheckMark(HPS hps, const RECTL& item, LONG color) {
    LONG midY = (item.yBottom + item.yTop) / 2;
    LONG x = item.xLeft + 4;
    for (LONG thick = 0; thick < 2; ++thick) {
        Line(hps, color, {x, midY + thick}, {x + 3, midY - 3 + thick});
        Line(hps, color, {x + 3, midY - 3 + thick}, {x + 9, midY + 3 + thick});
    }
}

void CascadeArrow(HPS hps, const RECTL& item, LONG color) {
    LONG midY = (item.yBottom + item.yTop) / 2;
    LONG x = item.xRight - 10;
    for (LONG step = 0; step < 4; ++step) {
        Line(hps, color, {x + step, midY - 3 + step}, {x + step, midY + 3 - step});
    }
}

void Separator(HPS hps, const RECTL& item) {
    LONG midY = (item.yBottom + item.yTop) / 2;
    Line(hps, SYSCLR_BUTTONDARK, {item.xLeft + 2, midY}, {item.xRight - 3, midY});
    Line(hps, SYSCLR_BUTTONLIGHT, {item.xLeft + 2, midY - 1}, {item.xRight - 3, midY - 1});
}

void Text(HPS hps, const std::string& text, RECTL rect, LONG color, ULONG flags) {
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &rect, color, SYSCLR_MENU,
                flags | DT_MNEMONIC);
}

void PaintItem(HPS hps, const MenuEntry& entry, const RECTL& item, const MenuLayout& layout,
               bool vertical, bool selected) {
    if (entry.IsSeparator()) {
        if (vertical) {
            Separator(hps, item);
        }
        return;
    }
    LONG color = entry.IsDisabled() ? SYSCLR_MENUDISABLEDTEXT : SYSCLR_MENUTEXT;
    if (selected) {
        // The highlighted item stands out as a raised 3-D box.
        RECTL fill = item;
        WinFillRect(hps, &fill, SYSCLR_MENUHILITEBGND);
        RaisedEdge(hps, item);
        color = entry.IsDisabled() ? SYSCLR_MENUDISABLEDTEXT : SYSCLR_MENUHILITE;
    }
    std::string label = entry.text.substr(0, entry.text.find('\t'));
    if (!vertical) {
        Text(hps, label, item, color, DT_CENTER | DT_VCENTER);
        return;
    }
    RECTL labelRect{layout.labelX, item.yBottom, layout.hintX, item.yTop};
    Text(hps, label, labelRect, color, DT_LEFT | DT_VCENTER);
    std::string hint = ParseMenuText(entry.text).keyHint;
    if (!hint.empty()) {
        RECTL hintRect{layout.hintX, item.yBottom, item.xRight, item.yTop};
        WinDrawText(hps, static_cast<LONG>(hint.size()), hint.data(), &hintRect, color, SYSCLR_MENU,
                    DT_LEFT | DT_VCENTER);
    }
    if (entry.attribute & MIA_CHECKED) {
        CheckMark(hps, item, color);
    }
    if (entry.submenu) {
        CascadeArrow(hps, item, color);
    }
}

}  // namespace

void PaintMenu(const MenuWindowState& state) {
    HPS hps = WinBeginPaint(state.hwnd, NULLHANDLE, nullptr);
    RECTL all{};
    WinQueryWindowRect(state.hwnd, &all);
    WinFillRect(hps, &all, SYSCLR_MENU);
    bool bar = state.IsRoot() && state.IsBar();
    const MenuLevel* level = LevelShownBy(state);
    const MenuModel* model = bar ? &state.model : (level ? level->model : nullptr);
    if (model) {
        std::optional<std::size_t> selected = level ? level->selected : std::nullopt;
        MenuLayout layout = LayoutOfWindow(state);
        for (std::size_t i = 0; i < model->Count() && i < layout.items.size(); ++i) {
            PaintItem(hps, model->At(i), layout.items[i], layout, !bar, selected == i);
        }
    }
    if (bar) {
        Line(hps, SYSCLR_BUTTONDARK, {all.xLeft, all.yBottom}, {all.xRight - 1, all.yBottom});
    } else {
        RaisedEdge(hps, all);
    }
    WinEndPaint(hps);
}

}  // namespace pm
