// The WC_MENU window procedure: creation, the MM_ messages on the items, and
// input handed to menu mode.
#include "menu_window.h"

#include "pm/look.h"

#include <algorithm>
#include <cstring>

namespace pm {
namespace {

MenuModel* ModelOf(HWND hwnd) {
    MenuWindowState* state = MenuStateOf(hwnd);
    return state && state->IsRoot() ? &state->model : nullptr;
}

// A change of the items shows in the bar and in every open pane.
void Repaint(HWND hwnd) {
    WinInvalidateRect(hwnd, nullptr, FALSE);
    if (MenuWindowState* state = MenuStateOf(hwnd)) {
        for (HWND pane : state->panes) {
            WinInvalidateRect(pane, nullptr, FALSE);
        }
    }
}

// Inserting or deleting items moves them under open panes: menu mode ends
// first.
MenuModel* ModelForStructuralChange(HWND hwnd) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (!state || !state->IsRoot()) {
        return nullptr;
    }
    EndMenuMode(*state);
    return &state->model;
}

MRESULT OnCreate(HWND hwnd, const MenuCreateData* data) {
    auto state = std::make_unique<MenuWindowState>();
    state->hwnd = hwnd;
    if (data && data->root != NULLHANDLE) {
        state->root = data->root;
        state->level = data->level;
    } else {
        state->root = hwnd;
        if (data && data->menu) {
            state->model = MenuModel(data->menu->items);
        }
    }
    WinSetWindowPtr(hwnd, kMenuStateWord, state.release());
    return MRFROMLONG(FALSE);
}

void OnDestroy(HWND hwnd) {
    if (MenuWindowState* state = MenuStateOf(hwnd); state && state->IsRoot()) {
        // Gives back the capture and the focus, and takes the panes along.
        EndMenuMode(*state);
    }
    std::unique_ptr<MenuWindowState> state(MenuStateOf(hwnd));
    WinSetWindowPtr(hwnd, kMenuStateWord, nullptr);
}

MRESULT OnSetItemAttr(HWND hwnd, USHORT id, USHORT includeSubmenus, USHORT mask, USHORT data) {
    MenuModel* model = ModelOf(hwnd);
    if (!model || !model->SetAttribute(id, ScopeFromFlag(includeSubmenus), mask, data)) {
        return MRFROMLONG(FALSE);
    }
    Repaint(hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryItemAttr(HWND hwnd, USHORT id, USHORT includeSubmenus, USHORT mask) {
    MenuModel* model = ModelOf(hwnd);
    return MRFROMSHORT(model ? model->QueryAttribute(id, ScopeFromFlag(includeSubmenus), mask) : 0);
}

MRESULT OnSetItemText(HWND hwnd, USHORT id, PCSZ text) {
    MenuModel* model = ModelOf(hwnd);
    if (!model || !model->SetText(id, text ? text : "")) {
        return MRFROMLONG(FALSE);
    }
    Repaint(hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryItemText(HWND hwnd, USHORT id, USHORT cchMax, PCH buffer) {
    MenuModel* model = ModelOf(hwnd);
    const std::string* text = model ? model->Text(id) : nullptr;
    if (!text || !buffer || cchMax == 0) {
        return MRFROMSHORT(0);
    }
    std::size_t count = std::min<std::size_t>(text->size(), cchMax - 1u);
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return MRFROMSHORT(static_cast<USHORT>(count));
}

MRESULT OnQueryItemTextLength(HWND hwnd, USHORT id) {
    MenuModel* model = ModelOf(hwnd);
    const std::string* text = model ? model->Text(id) : nullptr;
    return MRFROMSHORT(text ? static_cast<USHORT>(text->size()) : 0);
}

MRESULT OnQueryItem(HWND hwnd, USHORT id, USHORT includeSubmenus, PMENUITEM item) {
    MenuModel* model = ModelOf(hwnd);
    const MenuEntry* entry = model ? model->Find(id, ScopeFromFlag(includeSubmenus)) : nullptr;
    if (!entry) {
        return MRFROMLONG(FALSE);
    }
    if (item) {
        auto position = model->PositionOf(id);
        *item = {static_cast<SHORT>(position ? *position : MIT_NONE),
                 entry->style,
                 entry->attribute,
                 entry->id,
                 NULLHANDLE,
                 entry->handle};
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnInsertItem(HWND hwnd, const MENUITEM* item, PCSZ text) {
    MenuModel* model = ModelForStructuralChange(hwnd);
    if (!model || !item) {
        return MRFROMSHORT(static_cast<USHORT>(MIT_ERROR));
    }
    SHORT position = model->Insert(*item, text ? text : "");
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMSHORT(static_cast<USHORT>(position));
}

MRESULT OnDeleteItem(HWND hwnd, USHORT id, USHORT includeSubmenus) {
    MenuModel* model = ModelForStructuralChange(hwnd);
    if (!model) {
        return MRFROMSHORT(0);
    }
    model->Delete(id, ScopeFromFlag(includeSubmenus));
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMSHORT(static_cast<USHORT>(model->Count()));
}

MRESULT OnItemPositionFromId(HWND hwnd, USHORT id) {
    MenuModel* model = ModelOf(hwnd);
    auto position = model ? model->PositionOf(id) : std::nullopt;
    return MRFROMSHORT(static_cast<USHORT>(position ? static_cast<SHORT>(*position) : MIT_NONE));
}

MRESULT OnItemIdFromPosition(HWND hwnd, SHORT position) {
    MenuModel* model = ModelOf(hwnd);
    if (!model || position < 0 || static_cast<std::size_t>(position) >= model->Count()) {
        return MRFROMSHORT(static_cast<USHORT>(MIT_ERROR));
    }
    return MRFROMSHORT(model->At(static_cast<std::size_t>(position)).id);
}

MRESULT OnIsItemValid(HWND hwnd, USHORT id, USHORT includeSubmenus) {
    MenuModel* model = ModelOf(hwnd);
    return MRFROMLONG(model && model->IsItemValid(id, ScopeFromFlag(includeSubmenus)));
}

MRESULT OnStartMenuMode(HWND hwnd) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (!state || !state->IsRoot()) {
        return MRFROMLONG(FALSE);
    }
    StartMenuMode(*state, std::nullopt);
    return MRFROMLONG(TRUE);
}

MRESULT OnEndMenuMode(HWND hwnd) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (state && state->IsRoot()) {
        EndMenuMode(*state);
    }
    return MRFROMLONG(TRUE);
}

// WM_MATCHMNEMONIC: whether a bar item has this mnemonic.
MRESULT OnMatchMnemonic(HWND hwnd, USHORT ch) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (!state || !state->IsRoot()) {
        return MRFROMLONG(FALSE);
    }
    for (std::size_t i = 0; i < state->model.Count(); ++i) {
        const MenuEntry& entry = state->model.At(i);
        if (entry.IsSelectable() && MatchesMnemonic(ParseMenuText(entry.text).Mnemonic(), ch)) {
            return MRFROMLONG(TRUE);
        }
    }
    return MRFROMLONG(FALSE);
}

MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (!state || !state->IsRoot()) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    // Alt with a mnemonic, sent here by the system keys, opens that menu.
    bool altMnemonic = (SHORT1FROMMP(mp1) & (KC_ALT | KC_KEYUP)) == KC_ALT &&
                       OnMatchMnemonic(hwnd, SHORT1FROMMP(mp2));
    if (!state->tracker && altMnemonic) {
        StartMenuMode(*state, std::nullopt);
    }
    if (!state->tracker) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    MenuModeChar(*state, mp1, mp2);
    return MRFROMLONG(TRUE);
}

// F1 becomes WM_HELP before it reaches the menu, which has the focus in menu
// mode: help on the highlighted item rather than on the window.
MRESULT OnHelp(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (state && state->IsRoot() && state->tracker) {
        MenuModeHelp(*state);
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, WM_HELP, mp1, mp2);
}

// Mouse input of a root (which has the capture in menu mode) or of a pane,
// handed to the root in screen coordinates.
MRESULT OnMouse(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (!state) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    POINTL point{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &point, 1);
    MenuWindowState* root = MenuStateOf(state->root);
    if (root && !SwallowClickInput(*root, msg, point, mp2)) {
        MenuModeMouse(*root, msg, point);
    }
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, bool gaining) {
    MenuWindowState* state = MenuStateOf(hwnd);
    MenuWindowState* root = state ? MenuStateOf(state->root) : nullptr;
    if (root && !gaining) {
        MenuLostFocus(*root);
    }
}

MRESULT OnTimer(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    MenuWindowState* state = MenuStateOf(hwnd);
    if (state && state->IsRoot() && SHORT1FROMMP(mp1) == kSwallowTimerId) {
        OnSwallowTimer(*state);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, WM_TIMER, mp1, mp2);
}

MRESULT EXPENTRY MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            return OnCreate(hwnd, static_cast<const MenuCreateData*>(PVOIDFROMMP(mp1)));
        case WM_DESTROY:
            OnDestroy(hwnd);
            return MRFROMLONG(0);
        case WM_PAINT:
            if (MenuWindowState* state = MenuStateOf(hwnd)) {
                PaintMenu(*state);
                return MRFROMLONG(0);
            }
            break;
        case WM_CHAR:
            return OnChar(hwnd, mp1, mp2);
        case WM_HELP:
            return OnHelp(hwnd, mp1, mp2);
        case WM_MATCHMNEMONIC:
            return OnMatchMnemonic(hwnd, SHORT1FROMMP(mp1));
        case WM_MOUSEMOVE:
        case WM_BUTTON1DOWN:
        case WM_BUTTON1UP:
        case WM_BUTTON2DOWN:
        case WM_BUTTON2UP:
        case WM_BUTTON1DBLCLK:
        case WM_BUTTON2DBLCLK:
            return OnMouse(hwnd, msg, mp1, mp2);
        case WM_SETFOCUS:
            OnSetFocus(hwnd, SHORT1FROMMP(mp2) != 0);
            return MRFROMLONG(0);
        case WM_TIMER:
            return OnTimer(hwnd, mp1, mp2);
        case MM_SETITEMATTR:
            return OnSetItemAttr(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), SHORT1FROMMP(mp2),
                                 SHORT2FROMMP(mp2));
        case MM_QUERYITEMATTR:
            return OnQueryItemAttr(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), SHORT1FROMMP(mp2));
        case MM_SETITEMTEXT:
            return OnSetItemText(hwnd, SHORT1FROMMP(mp1), static_cast<PCSZ>(PVOIDFROMMP(mp2)));
        case MM_QUERYITEMTEXT:
            return OnQueryItemText(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1),
                                   static_cast<PCH>(PVOIDFROMMP(mp2)));
        case MM_QUERYITEMTEXTLENGTH:
            return OnQueryItemTextLength(hwnd, SHORT1FROMMP(mp1));
        case MM_QUERYITEM:
            return OnQueryItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1),
                               static_cast<PMENUITEM>(PVOIDFROMMP(mp2)));
        case MM_QUERYITEMCOUNT:
            return MRFROMSHORT(ModelOf(hwnd) ? static_cast<USHORT>(ModelOf(hwnd)->Count()) : 0);
        case MM_INSERTITEM:
            return OnInsertItem(hwnd, static_cast<const MENUITEM*>(PVOIDFROMMP(mp1)),
                                static_cast<PCSZ>(PVOIDFROMMP(mp2)));
        case MM_DELETEITEM:
        case MM_REMOVEITEM:
            return OnDeleteItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        case MM_ITEMPOSITIONFROMID:
            return OnItemPositionFromId(hwnd, SHORT1FROMMP(mp1));
        case MM_ITEMIDFROMPOSITION:
            return OnItemIdFromPosition(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
        case MM_ISITEMVALID:
            return OnIsItemValid(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        case MM_STARTMENUMODE:
            return OnStartMenuMode(hwnd);
        case MM_ENDMENUMODE:
            return OnEndMenuMode(hwnd);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void RegisterMenuClass(HAB hab) {
    WinRegisterClass(hab, WC_MENU, MenuWindowProc, CS_SYNCPAINT | CS_SAVEBITS | CS_SIZEREDRAW,
                     kMenuWindowWords);
}

MenuWindowState* MenuStateOf(HWND hwnd) {
    return static_cast<MenuWindowState*>(WinQueryWindowPtr(hwnd, kMenuStateWord));
}

TextMeasure MeasureFor(HWND hwnd) {
    TextMeasure measure;
    measure.width = [hwnd](std::string_view text) -> LONG {
        if (text.empty()) {
            return 0;
        }
        HPS hps = WinGetPS(hwnd);
        LONG width = look::TextExtent(hps, text).cx;
        WinReleasePS(hps);
        return width;
    };
    HPS hps = WinGetPS(hwnd);
    measure.lineHeight = look::QueryFontInfo(hps).height;
    WinReleasePS(hps);
    return measure;
}

}  // namespace pm
