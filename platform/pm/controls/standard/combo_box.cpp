#include "pm/controls/standard/combo_box.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

struct ComboBox {
    HWND list = NULLHANDLE;
    LONG fullHeight = 0;  // the height given at creation: field and dropped list
    LONG fieldHeight = 0;
    bool dropped = false;
    bool focused = false;
    HWND behind = NULLHANDLE;  // the sibling above it before it was raised
};

RECTL FieldRect(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    return rect;
}

RECTL ButtonRect(const RECTL& field) {
    LONG size = field.yTop - field.yBottom;
    return RECTL{field.xRight - size, field.yBottom, field.xRight, field.yTop};
}

std::string SelectedText(const ComboBox& combo) {
    SHORT index = static_cast<SHORT>(
        SHORT1FROMMR(WinSendMsg(combo.list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
    if (index < 0) {
        return {};
    }
    std::vector<char> text(CCHMAXPATH * 4, '\0');
    WinSendMsg(combo.list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, static_cast<USHORT>(text.size())),
               text.data());
    return std::string(text.data());
}

// The combo box occupies only its field while the list is up; dropping the
// list grows it downwards and raises it over its siblings. Closing puts it
// back in its place in the Z order, which is the dialog's Tab order.
void ShowList(HWND hwnd, ComboBox& combo, bool show) {
    if (combo.dropped == show) {
        return;
    }
    SWP pos;
    WinQueryWindowPos(hwnd, &pos);
    LONG listHeight = combo.fullHeight - combo.fieldHeight;
    combo.dropped = show;
    if (show) {
        combo.behind = WinQueryWindow(hwnd, QW_PREV);
        WinSetWindowPos(hwnd, HWND_TOP, pos.x, pos.y - listHeight, pos.cx, combo.fullHeight,
                        SWP_MOVE | SWP_SIZE | SWP_ZORDER);
        WinSetWindowPos(combo.list, NULLHANDLE, 0, 0, pos.cx, listHeight, SWP_MOVE | SWP_SIZE);
        WinShowWindow(combo.list, TRUE);
    } else {
        WinShowWindow(combo.list, FALSE);
        HWND behind = combo.behind != NULLHANDLE && WinIsWindow(NULLHANDLE, combo.behind)
                          ? combo.behind
                          : HWND_TOP;
        WinSetWindowPos(hwnd, behind, pos.x, pos.y + listHeight, pos.cx, combo.fieldHeight,
                        SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, CBN_SHOWLIST, MPFROMLONG(show));
}

void OnPaint(HWND hwnd, const ComboBox& combo) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL field = FieldRect(hwnd);
    field.yBottom = field.yTop - combo.fieldHeight;
    RECTL button = ButtonRect(field);
    RECTL textArea = field;
    textArea.xRight = button.xLeft;
    RECTL inside = DrawSunkenField(hps, textArea, SYSCLR_ENTRYFIELD);
    std::string text = SelectedText(combo);
    bool highlighted = combo.focused && !text.empty();
    SIZEL extent = MeasureText(hwnd, text);
    RECTL textRect{inside.xLeft + 1, inside.yBottom, inside.xRight, inside.yTop};
    if (highlighted) {
        RECTL hilite{textRect.xLeft, textRect.yBottom + 1,
                     std::min(textRect.xRight, textRect.xLeft + extent.cx + 2), textRect.yTop - 1};
        WinFillRect(hps, &hilite, SYSCLR_HILITEBACKGROUND);
    }
    LONG foreground = highlighted ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT;
    if (!WinIsWindowEnabled(hwnd)) {
        foreground = SYSCLR_MENUDISABLEDTEXT;
    }
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &textRect, foreground,
                highlighted ? SYSCLR_HILITEBACKGROUND : SYSCLR_ENTRYFIELD, DT_LEFT | DT_VCENTER);
    DrawArrowButton(hps, button, ArrowDirection::Down, combo.dropped ? Pressed::Yes : Pressed::No);
    WinEndPaint(hps);
}

MRESULT OnCreate(HWND hwnd, const CREATESTRUCT* create) {
    auto* combo = new ComboBox;
    WinSetWindowPtr(hwnd, kControlStateOffset, combo);
    LONG cx = create != nullptr ? create->cx : 0;
    combo->fullHeight = create != nullptr ? create->cy : 0;
    combo->fieldHeight = std::min(combo->fullHeight, LineHeight(hwnd) + 8);
    combo->list =
        WinCreateWindow(hwnd, WC_LISTBOX, "", 0, 0, 0, cx, combo->fullHeight - combo->fieldHeight,
                        hwnd, HWND_TOP, CBID_LIST, nullptr, nullptr);
    if (create != nullptr) {
        WinSetWindowPos(hwnd, NULLHANDLE, create->x, create->y + create->cy - combo->fieldHeight,
                        cx, combo->fieldHeight, SWP_MOVE | SWP_SIZE);
    }
    return MRFROMLONG(combo->list == NULLHANDLE);
}

// Notifications of the child list become the combo box's own.
MRESULT OnListNotification(HWND hwnd, ComboBox& combo, USHORT code) {
    if (code == LN_SELECT) {
        WinInvalidateRect(hwnd, nullptr, FALSE);
        bool clicked = combo.dropped && WinQueryFocus(HWND_DESKTOP) == combo.list;
        if (!NotifyOwner(hwnd, CBN_LBSELECT)) {
            return nullptr;
        }
        if (clicked) {
            ShowList(hwnd, combo, false);
            WinSetFocus(HWND_DESKTOP, hwnd);
        }
    } else if (code == LN_ENTER) {
        ShowList(hwnd, combo, false);
        WinSetFocus(HWND_DESKTOP, hwnd);
        NotifyOwner(hwnd, CBN_ENTER);
    }
    return nullptr;
}

bool IsListKey(const KeyInput& key) {
    if (!(key.flags & KC_VIRTUALKEY) || key.alt()) {
        return false;
    }
    switch (key.virtualKey) {
        case VK_UP:
        case VK_DOWN:
        case VK_PAGEUP:
        case VK_PAGEDOWN:
        case VK_HOME:
        case VK_END:
            return true;
        default:
            return false;
    }
}

MRESULT OnChar(HWND hwnd, ComboBox& combo, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (key.released()) {
        return PassKeyToOwner(hwnd, mp1, mp2);
    }
    if ((key.alt() && key.isVirtual(VK_DOWN)) || key.isVirtual(VK_F4)) {
        ShowList(hwnd, combo, !combo.dropped);
        return MRFROMLONG(TRUE);
    }
    if (key.isVirtual(VK_ENTER) || key.isVirtual(VK_NEWLINE)) {
        ShowList(hwnd, combo, false);
        NotifyOwner(hwnd, CBN_ENTER);
        return MRFROMLONG(TRUE);
    }
    if (key.isVirtual(VK_ESC) && combo.dropped) {
        ShowList(hwnd, combo, false);
        WinSetFocus(HWND_DESKTOP, hwnd);
        return MRFROMLONG(TRUE);
    }
    // The list handles every navigation key while it has items; with none
    // the key is simply taken, so that it cannot bounce between the two.
    if (IsListKey(key)) {
        if (LONGFROMMR(WinSendMsg(combo.list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)) > 0) {
            WinSendMsg(combo.list, WM_CHAR, mp1, mp2);
        }
        return MRFROMLONG(TRUE);
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

MRESULT OnButton1Down(HWND hwnd, ComboBox& combo) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (WinIsWindow(NULLHANDLE, hwnd)) {
        ShowList(hwnd, combo, !combo.dropped);
    }
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, ComboBox& combo, HWND other, bool gaining) {
    combo.focused = gaining;
    if (!gaining && other != combo.list) {
        ShowList(hwnd, combo, false);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

MRESULT OnQueryWindowParams(const ComboBox& combo, WNDPARAMS* params) {
    return AnswerTextQuery(params, SelectedText(combo));
}

bool IsListMessage(ULONG msg) {
    return msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL;
}

}  // namespace

MRESULT ComboBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, static_cast<const CREATESTRUCT*>(mp2));
    }
    ComboBox* combo = StateOf<ComboBox>(hwnd);
    if (combo == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    if (IsListMessage(msg)) {
        MRESULT result = WinSendMsg(combo->list, msg, mp1, mp2);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<ComboBox>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *combo);
            return nullptr;
        case WM_CONTROL:
            return OnListNotification(hwnd, *combo, SHORT2FROMMP(mp1));
        case WM_CHAR:
            return OnChar(hwnd, *combo, mp1, mp2);
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *combo);
        case WM_SETFOCUS:
            OnSetFocus(hwnd, *combo, HWNDFROMMP(mp1), SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_QUERYWINDOWPARAMS:
            return OnQueryWindowParams(*combo, static_cast<WNDPARAMS*>(mp1));
        case CBM_SHOWLIST:
            ShowList(hwnd, *combo, SHORT1FROMMP(mp1) != 0);
            return MRFROMLONG(TRUE);
        case CBM_ISLISTSHOWING:
            return MRFROMLONG(combo->dropped);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
