// Menu mode: the root menu window holds the focus and the mouse capture while
// the user works the menu, shows each open submenu in a pane of its own, and
// sends the chosen item to the owner.
#include "menu_window.h"

#include "pm/focus_state.h"

#include <algorithm>

namespace pm {
namespace {

std::size_t FirstPaneLevel(const MenuWindowState& root) {
    return root.IsBar() ? 1 : 0;
}

HWND WindowOfLevel(const MenuWindowState& root, std::size_t level) {
    std::size_t first = FirstPaneLevel(root);
    if (level < first) {
        return root.hwnd;
    }
    std::size_t index = level - first;
    return index < root.panes.size() ? root.panes[index] : NULLHANDLE;
}

RECTL ScreenRectOf(HWND hwnd) {
    RECTL rect{};
    WinQueryWindowRect(hwnd, &rect);
    POINTL corners[2] = {{rect.xLeft, rect.yBottom}, {rect.xRight, rect.yTop}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

SIZEL ScreenSize() {
    return {WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
            WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
}

HWND OwnerOf(const MenuWindowState& root) {
    return WinQueryWindow(root.hwnd, QW_OWNER);
}

// Commands reach the frame's client, where a PM program handles them; system
// commands go to the owner, whose frame carries them out.
HWND CommandTarget(const MenuWindowState& root, ULONG msg) {
    HWND owner = OwnerOf(root);
    if (msg == WM_COMMAND) {
        if (HWND client = WinWindowFromID(owner, FID_CLIENT)) {
            return client;
        }
    }
    return owner;
}

// Where the pane of `level` goes: a pop-up where WinPopupMenu put it, a
// pull-down under its bar item, a cascade beside its item.
POINTL PanePosition(const MenuWindowState& root, std::size_t level, SIZEL size,
                    const MenuLayout& layout) {
    if (level == 0) {
        POINTL at = root.popupAt;
        const MenuLevel& shown = root.tracker->Levels()[0];
        if ((root.popupFlags & PU_POSITIONONITEM) && shown.selected) {
            const RECTL& item = layout.items[*shown.selected];
            at.x -= item.xLeft + (item.xRight - item.xLeft) / 2;
            at.y -= item.yBottom + (item.yTop - item.yBottom) / 2;
        }
        SIZEL screen = ScreenSize();
        POINTL kept = KeepOnScreen(at, size, screen);
        return {(root.popupFlags & PU_HCONSTRAIN) ? kept.x : at.x,
                (root.popupFlags & PU_VCONSTRAIN) ? kept.y : at.y};
    }
    HWND parentWindow = WindowOfLevel(root, level - 1);
    const MenuLevel& parentLevel = root.tracker->Levels()[level - 1];
    RECTL item = LayoutOfWindow(*MenuStateOf(parentWindow)).items[*parentLevel.selected];
    POINTL corners[2] = {{item.xLeft, item.yBottom}, {item.xRight, item.yTop}};
    WinMapWindowPoints(parentWindow, HWND_DESKTOP, corners, 2);
    POINTL wanted = (level == 1 && root.IsBar()) ? POINTL{corners[0].x, corners[0].y - size.cy}
                                                 : POINTL{corners[1].x, corners[1].y - size.cy};
    return KeepOnScreen(wanted, size, ScreenSize());
}

HWND CreatePane(MenuWindowState& root, std::size_t level) {
    MenuCreateData data{nullptr, root.hwnd, level};
    HWND pane = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, root.hwnd, HWND_TOP, 0,
                                &data, nullptr);
    if (pane == NULLHANDLE) {
        return NULLHANDLE;
    }
    MenuLayout layout = LayoutOfWindow(*MenuStateOf(pane));
    root.panes.push_back(pane);
    POINTL at = PanePosition(root, level, layout.size, layout);
    WinSetWindowPos(pane, HWND_TOP, at.x, at.y, layout.size.cx, layout.size.cy,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
    return pane;
}

void DestroyPanesFrom(MenuWindowState& root, std::size_t index) {
    while (root.panes.size() > index) {
        WinDestroyWindow(root.panes.back());
        root.panes.pop_back();
    }
}

// Makes the panes match the tracker's open levels: a pane whose level now
// shows another submenu is made anew, the others are repainted.
void SyncPanes(MenuWindowState& root) {
    std::vector<MenuModel*>& shownModels = root.paneModels;
    const std::vector<MenuLevel>& levels = root.tracker->Levels();
    std::size_t first = FirstPaneLevel(root);
    std::size_t wanted = levels.size() > first ? levels.size() - first : 0;
    std::size_t keep = 0;
    while (keep < wanted && keep < root.panes.size() && keep < shownModels.size() &&
           shownModels[keep] == levels[keep + first].model) {
        WinInvalidateRect(root.panes[keep], nullptr, FALSE);
        ++keep;
    }
    DestroyPanesFrom(root, keep);
    shownModels.resize(keep);
    for (std::size_t index = keep; index < wanted; ++index) {
        std::size_t level = index + first;
        if (level > 0) {
            const MenuLevel& parent = levels[level - 1];
            WinSendMsg(OwnerOf(root), WM_INITMENU,
                       MPFROMSHORT(parent.model->At(*parent.selected).id), MPFROMHWND(root.hwnd));
            // The owner, or a window that took the focus meanwhile, may have
            // ended menu mode.
            if (!root.tracker) {
                return;
            }
        }
        if (CreatePane(root, level) == NULLHANDLE) {
            break;
        }
        shownModels.push_back(levels[level].model);
    }
    WinInvalidateRect(root.hwnd, nullptr, FALSE);
}

void CarryOut(MenuWindowState& root, MenuAction action, bool fromPointer) {
    switch (action.kind) {
        case MenuAction::Kind::kNone:
            SyncPanes(root);
            return;
        case MenuAction::Kind::kEnd:
            EndMenuMode(root);
            return;
        case MenuAction::Kind::kCommand:
        case MenuAction::Kind::kSysCommand: {
            ULONG msg = action.kind == MenuAction::Kind::kCommand ? WM_COMMAND : WM_SYSCOMMAND;
            HWND target = CommandTarget(root, msg);
            EndMenuMode(root);
            WinPostMsg(target, msg, MPFROMSHORT(action.id),
                       MPFROM2SHORT(CMDSRC_MENU, fromPointer ? TRUE : FALSE));
            return;
        }
    }
}

struct HitItem {
    std::size_t level = 0;
    std::optional<std::size_t> position;
};

// The level and item under a point on the screen, deepest pane first.
std::optional<HitItem> HitTest(const MenuWindowState& root, POINTL point) {
    std::size_t levels = root.tracker ? root.tracker->Levels().size() : 1;
    for (std::size_t level = levels; level-- > 0;) {
        HWND window = WindowOfLevel(root, level);
        if (window == NULLHANDLE) {
            continue;
        }
        RECTL rect = ScreenRectOf(window);
        if (point.x < rect.xLeft || point.x >= rect.xRight || point.y < rect.yBottom ||
            point.y >= rect.yTop) {
            continue;
        }
        POINTL local{point.x - rect.xLeft, point.y - rect.yBottom};
        return HitItem{level, LayoutOfWindow(*MenuStateOf(window)).ItemAt(local)};
    }
    return std::nullopt;
}

bool ChoosesWith(const MenuWindowState& root, ULONG msg) {
    if (!root.isPopup) {
        return true;
    }
    bool button1 = msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP;
    ULONG wanted = button1 ? PU_MOUSEBUTTON1 : PU_MOUSEBUTTON2;
    return (root.popupFlags & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_MOUSEBUTTON3)) == 0 ||
           (root.popupFlags & wanted) != 0;
}

}  // namespace

const MenuLevel* LevelShownBy(const MenuWindowState& state) {
    MenuWindowState* root =
        state.IsRoot() ? const_cast<MenuWindowState*>(&state) : MenuStateOf(state.root);
    if (!root || !root->tracker) {
        return nullptr;
    }
    std::size_t level = state.IsRoot() ? 0 : state.level;
    const std::vector<MenuLevel>& levels = root->tracker->Levels();
    return level < levels.size() ? &levels[level] : nullptr;
}

MenuLayout LayoutOfWindow(const MenuWindowState& state) {
    TextMeasure measure = MeasureFor(state.hwnd);
    if (state.IsRoot() && state.IsBar()) {
        RECTL rect{};
        WinQueryWindowRect(state.hwnd, &rect);
        return LayoutMenuBar(state.model, measure,
                             {rect.xRight - rect.xLeft, rect.yTop - rect.yBottom});
    }
    const MenuLevel* level = LevelShownBy(state);
    return level ? LayoutVerticalMenu(*level->model, measure) : MenuLayout{};
}

void StartMenuMode(MenuWindowState& root, std::optional<USHORT> selectId) {
    if (root.tracker) {
        EndMenuMode(root);
    }
    StopSwallowingClick(root);
    root.tracker =
        std::make_unique<MenuTracker>(root.model, root.IsBar() ? MenuKind::kBar : MenuKind::kPopup);
    root.tracker->Start(selectId);
    root.focusBefore = WinQueryFocus(HWND_DESKTOP);
    WinSendMsg(OwnerOf(root), WM_INITMENU, MPFROMSHORT(WinQueryWindowUShort(root.hwnd, QWS_ID)),
               MPFROMHWND(root.hwnd));
    if (!root.tracker) {
        return;  // the owner ended menu mode at once
    }
    WinSetFocus(HWND_DESKTOP, root.hwnd);
    WinSetCapture(HWND_DESKTOP, root.hwnd);
    root.paneModels.clear();
    SyncPanes(root);
}

void EndMenuMode(MenuWindowState& root) {
    if (!root.tracker) {
        return;
    }
    // A window outside the menu that took the focus keeps it.
    bool menuHeldFocus = IsWindowOfMenu(root, WinQueryFocus(HWND_DESKTOP));
    root.tracker.reset();
    DestroyPanesFrom(root, 0);
    root.paneModels.clear();
    if (WinQueryCapture(HWND_DESKTOP) == root.hwnd) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    if (root.focusBefore != NULLHANDLE && WinIsWindow(NULLHANDLE, root.focusBefore)) {
        if (menuHeldFocus) {
            WinSetFocus(HWND_DESKTOP, root.focusBefore);
        } else {
            ReplaceFocusOnActivation(root.hwnd, root.focusBefore);
        }
    }
    root.isPopup = false;
    WinInvalidateRect(root.hwnd, nullptr, FALSE);
    WinSendMsg(OwnerOf(root), WM_MENUEND, MPFROMSHORT(WinQueryWindowUShort(root.hwnd, QWS_ID)),
               MPFROMHWND(root.hwnd));
}

void MenuModeChar(MenuWindowState& root, MPARAM mp1, MPARAM mp2) {
    USHORT flags = SHORT1FROMMP(mp1);
    if (flags & KC_KEYUP) {
        bool loneAlt = (flags & KC_LONEKEY) && SHORT2FROMMP(mp2) == VK_ALT;
        if (loneAlt) {
            EndMenuMode(root);
        }
        return;
    }
    if (flags & KC_VIRTUALKEY) {
        USHORT vkey = SHORT2FROMMP(mp2);
        if (vkey == VK_F10) {
            EndMenuMode(root);
            return;
        }
        if (vkey == VK_F1) {
            MenuModeHelp(root);
            return;
        }
        MenuAction action = root.tracker->VirtualKey(vkey);
        bool handled = action.kind != MenuAction::Kind::kNone || vkey == VK_LEFT ||
                       vkey == VK_RIGHT || vkey == VK_UP || vkey == VK_DOWN;
        if (handled || vkey == VK_NEWLINE || vkey == VK_ENTER || vkey == VK_ESC) {
            CarryOut(root, action, false);
            return;
        }
    }
    USHORT ch = SHORT1FROMMP(mp2);
    if (ch != 0 && !(flags & KC_CTRL)) {
        // Alt with a mnemonic works in menu mode as the mnemonic alone.
        CarryOut(root, root.tracker->Character(ch), false);
    }
}

void MenuModeMouse(MenuWindowState& root, ULONG msg, POINTL pointOnScreen) {
    // A quick second press comes as the double click.
    bool press = msg == WM_BUTTON1DOWN || msg == WM_BUTTON2DOWN || msg == WM_BUTTON1DBLCLK ||
                 msg == WM_BUTTON2DBLCLK;
    bool release = msg == WM_BUTTON1UP || msg == WM_BUTTON2UP;
    std::optional<HitItem> hit = HitTest(root, pointOnScreen);
    if (!root.tracker) {
        if (press && hit && hit->position && root.IsBar()) {
            StartMenuMode(root, std::nullopt);
            if (root.tracker) {
                CarryOut(root, root.tracker->Click(0, *hit->position), true);
            }
        }
        return;
    }
    if (!hit || !hit->position) {
        if (press && !hit) {
            EndByPressOutside(root);
        }
        return;
    }
    const MenuLevel& level = root.tracker->Levels()[hit->level];
    const MenuEntry& entry = level.model->At(*hit->position);
    if (msg == WM_MOUSEMOVE) {
        std::vector<MenuLevel> before = root.tracker->Levels();
        root.tracker->Hover(hit->level, *hit->position);
        const std::vector<MenuLevel>& after = root.tracker->Levels();
        bool changed = before.size() != after.size() ||
                       !std::equal(before.begin(), before.end(), after.begin(),
                                   [](const MenuLevel& a, const MenuLevel& b) {
                                       return a.model == b.model && a.selected == b.selected;
                                   });
        if (changed) {
            CarryOut(root, {}, true);
        }
    } else if (press && entry.submenu) {
        CarryOut(root, root.tracker->Click(hit->level, *hit->position), true);
    } else if (release && !entry.submenu && ChoosesWith(root, msg)) {
        CarryOut(root, root.tracker->Click(hit->level, *hit->position), true);
    }
}

}  // namespace pm
