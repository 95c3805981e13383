#include "pm/controls/standard/check_button.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/mnemonic.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

struct CheckButton {
    ULONG kind = BS_CHECKBOX;  // the primary style
    USHORT checkState = 0;
    bool hilite = false;
    bool focused = false;
    bool tracking = false;
};

bool IsRadio(ULONG kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
ULONG KindOf(HWND hwnd) {
    return WinQueryWindowULong(hwnd, QWL_STYLE) & BS_PRIMARYSTYLES;
}

// The radio buttons of the WS_GROUP group that holds `hwnd`, in Z order.
std::vector<HWND> RadioGroupOf(HWND hwnd) {
    HWND first = hwnd;
    while (!(WinQueryWindowULong(first, QWL_STYLE) & WS_GROUP)) {
        HWND previous = WinQueryWindow(first, QW_PREV);
        if (previous == NULLHANDLE) {
            break;
        }
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND sibling = first; sibling != NULLHANDLE; sibling = WinQueryWindow(sibling, QW_NEXT)) {
        if (sibling != first && (WinQueryWindowULong(sibling, QWL_STYLE) & WS_GROUP)) {
            break;
        }
        if (IsRadio(KindOf(sibling))) {
            group.push_back(sibling);
        }
    }
    return group;
}

void SetCheck(HWND hwnd, CheckButton& button, USHORT state) {
    if (button.checkState != state) {
        button.checkState = state;
        WinInvalidateRect(hwnd, nullptr, FALSE);
    }
}

// A click: auto styles change their own state, every style tells its owner.
void Click(HWND hwnd, CheckButton& button) {
    switch (button.kind) {
        case BS_AUTOCHECKBOX:
            SetCheck(hwnd, button, button.checkState ? 0 : 1);
            break;
        case BS_AUTO3STATE:
            SetCheck(hwnd, button, static_cast<USHORT>((button.checkState + 1) % 3));
            break;
        case BS_AUTORADIOBUTTON:
            for (HWND other : RadioGroupOf(hwnd)) {
                if (other != hwnd) {
                    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(0), MPVOID);
                }
            }
            SetCheck(hwnd, button, 1);
            break;
        default:
            break;
    }
    NotifyOwner(hwnd, BN_CLICKED);
}

void OnPaint(HWND hwnd, const CheckButton& button) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, SYSCLR_DIALOGBACKGROUND);
    LONG size = std::min<LONG>(13, rect.yTop - rect.yBottom);
    LONG middle = (rect.yTop + rect.yBottom) / 2;
    RECTL box{rect.xLeft + 1, middle - size / 2, rect.xLeft + 1 + size, middle - size / 2 + size};
    Enabled enabled = WinIsWindowEnabled(hwnd) ? Enabled::Yes : Enabled::No;
    if (IsRadio(button.kind)) {
        DrawRadioButton(hps, box, button.checkState != 0, enabled);
    } else {
        DrawCheckBox(hps, box, button.checkState, enabled);
    }
    std::string text = WindowText(hwnd);
    RECTL label{box.xRight + 5, rect.yBottom, rect.xRight, rect.yTop};
    DrawLabel(hps, label, text, DT_LEFT | DT_VCENTER, enabled);
    if (button.focused) {
        SIZEL extent = MeasureText(hwnd, text);
        RECTL focus{label.xLeft - 2, middle - extent.cy / 2 - 1,
                    std::min(rect.xRight, label.xLeft + extent.cx + 2), middle + extent.cy / 2 + 1};
        DrawFocusFrame(hps, focus);
    }
    WinEndPaint(hps);
}

MRESULT OnButton1Down(HWND hwnd, CheckButton& button) {
    if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & BS_NOPOINTERFOCUS)) {
        WinSetFocus(HWND_DESKTOP, hwnd);
    }
    button.tracking = true;
    button.hilite = true;
    WinSetCapture(HWND_DESKTOP, hwnd);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

MRESULT OnButton1Up(HWND hwnd, CheckButton& button, POINTL point) {
    if (!button.tracking) {
        return MRFROMLONG(TRUE);
    }
    button.tracking = false;
    button.hilite = false;
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    if (PointInRect(rect, point)) {
        Click(hwnd, button);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnChar(HWND hwnd, CheckButton& button, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (key.isVirtual(VK_SPACE) || ((key.flags & KC_CHAR) && key.character == ' ')) {
        if (!key.released()) {
            Click(hwnd, button);
        }
        return MRFROMLONG(TRUE);
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

// BM_QUERYCHECKINDEX: the position of the checked radio button of the group.
MRESULT OnQueryCheckIndex(HWND hwnd) {
    std::vector<HWND> group = RadioGroupOf(hwnd);
    for (size_t i = 0; i < group.size(); ++i) {
        if (SHORT1FROMMR(WinSendMsg(group[i], BM_QUERYCHECK, MPVOID, MPVOID)) != 0) {
            return MRFROMSHORT(static_cast<USHORT>(i));
        }
    }
    return MRFROMSHORT(static_cast<USHORT>(-1));
}

MRESULT OnSetCheck(HWND hwnd, CheckButton& button, USHORT state) {
    USHORT previous = button.checkState;
    SetCheck(hwnd, button, state);
    return MRFROMSHORT(previous);
}

MRESULT OnMatchMnemonic(HWND hwnd, USHORT character) {
    char mnemonic = MnemonicOf(WindowText(hwnd));
    return MRFROMLONG(mnemonic != 0 && mnemonic == static_cast<char>(std::tolower(character)));
}

MRESULT OnCreate(HWND hwnd) {
    auto* button = new CheckButton;
    button->kind = KindOf(hwnd);
    WinSetWindowPtr(hwnd, kControlStateOffset, button);
    return MRFROMLONG(FALSE);
}

}  // namespace

bool IsCheckButtonStyle(ULONG style) {
    switch (style & BS_PRIMARYSTYLES) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return true;
        default:
            return false;
    }
}

MRESULT CheckButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd);
    }
    CheckButton* button = StateOf<CheckButton>(hwnd);
    if (button == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<CheckButton>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *button);
            return nullptr;
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *button);
        case WM_BUTTON1UP:
            return OnButton1Up(hwnd, *button, PointFromMouse(mp1));
        case WM_BUTTON1DBLCLK:
            Click(hwnd, *button);
            return MRFROMLONG(TRUE);
        case WM_CHAR:
            return OnChar(hwnd, *button, mp1, mp2);
        case WM_SETFOCUS:
            button->focused = SHORT1FROMMP(mp2) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_QUERYDLGCODE:
            return MRFROMLONG(DLGC_BUTTON |
                              (IsRadio(button->kind) ? DLGC_RADIOBUTTON : DLGC_CHECKBOX));
        case WM_MATCHMNEMONIC:
            return OnMatchMnemonic(hwnd, SHORT1FROMMP(mp1));
        case BM_CLICK:
            Click(hwnd, *button);
            return nullptr;
        case BM_QUERYCHECK:
            return MRFROMSHORT(button->checkState);
        case BM_SETCHECK:
            return OnSetCheck(hwnd, *button, SHORT1FROMMP(mp1));
        case BM_QUERYCHECKINDEX:
            return OnQueryCheckIndex(hwnd);
        case BM_QUERYHILITE:
            return MRFROMLONG(button->hilite);
        case BM_SETHILITE:
            button->hilite = SHORT1FROMMP(mp1) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        case WM_SETWINDOWPARAMS:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
