// Push buttons (WC_BUTTON, BS_PUSHBUTTON): text or icon faces, pressed while
// button 1 is held over them, WM_COMMAND (or WM_SYSCOMMAND, WM_HELP) posted to
// the owner on release. BS_NOPOINTERFOCUS buttons leave the focus where it is.
#include <string>

#include "pm/builtin_classes.h"
#include "pm/controls/control_pointer.h"
#include "pm/look.h"
#include "pm/window_text.h"

namespace pm {

namespace {

constexpr LONG kStateOffset = 4;
constexpr LONG kIconSize = 32;

struct ButtonData {
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // button 1 went down on us, capture held
    bool isDefault = false;
    HPOINTER image = NULLHANDLE;
};

ButtonData* DataOf(HWND hwnd) {
    return static_cast<ButtonData*>(WinQueryWindowPtr(hwnd, kStateOffset));
}

ULONG Style(HWND hwnd) {
    return WinQueryWindowULong(hwnd, QWL_STYLE);
}

bool IsInside(HWND hwnd, MPARAM mp1) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    auto x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    auto y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    return x >= rect.xLeft && x < rect.xRight && y >= rect.yBottom && y < rect.yTop;
}

void SetPressed(HWND hwnd, ButtonData& data, bool pressed) {
    if (data.pressed != pressed) {
        data.pressed = pressed;
        WinInvalidateRect(hwnd, nullptr, FALSE);
    }
}

// The one notification of a push button.
void NotifyOwner(HWND hwnd, bool byPointer) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    ULONG style = Style(hwnd);
    ULONG msg = (style & BS_SYSCOMMAND) != 0 ? WM_SYSCOMMAND
                : (style & BS_HELP) != 0     ? WM_HELP
                                             : WM_COMMAND;
    USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
    WinPostMsg(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, byPointer));
}

HPOINTER ImageFromCreate(HWND hwnd, const CREATESTRUCT* create) {
    if ((Style(hwnd) & (BS_ICON | BS_MINIICON | BS_BITMAP)) == 0) {
        return NULLHANDLE;
    }
    auto* ctlData = static_cast<const BTNCDATA*>(create != nullptr ? create->pCtlData : nullptr);
    if (ctlData != nullptr && ctlData->hImage != NULLHANDLE) {
        return ctlData->hImage;
    }
    std::string text = create != nullptr && create->pszText != nullptr ? create->pszText : "";
    if (text.starts_with("#")) {
        return WinLoadPointer(HWND_DESKTOP, NULLHANDLE,
                              static_cast<ULONG>(std::stoul("0" + text.substr(1))));
    }
    return NULLHANDLE;
}

void OnPaint(HWND hwnd) {
    ButtonData* data = DataOf(hwnd);
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    WinQueryWindowRect(hwnd, &rect);
    bool enabled = WinIsWindowEnabled(hwnd) != FALSE;
    look::ButtonState state{data->pressed, data->isDefault, WinQueryFocus(HWND_DESKTOP) == hwnd,
                            enabled};
    RECTL content = rect;
    if ((Style(hwnd) & BS_NOBORDER) != 0) {
        look::Fill(hps, rect, look::Background(hwnd, SYSCLR_BUTTONMIDDLE));
    } else {
        content = look::DrawButtonFace(hps, rect, state);
    }
    if (data->image != NULLHANDLE) {
        LONG size = (Style(hwnd) & BS_MINIICON) != 0 ? 16 : kIconSize;
        LONG x = (content.xLeft + content.xRight - size) / 2;
        LONG y = (content.yBottom + content.yTop - size) / 2;
        look::DrawPointerImage(hps, RECTL{x, y, x + size, y + size}, data->image, !enabled);
    } else {
        look::DrawLabel(hps, content, StoredWindowText(hwnd), DT_CENTER | DT_VCENTER,
                        look::Foreground(hwnd, SYSCLR_WINDOWTEXT), enabled);
    }
    WinEndPaint(hps);
}

MRESULT OnButton1Down(HWND hwnd, ButtonData& data) {
    if (!WinIsWindowEnabled(hwnd)) {
        return MRFROMLONG(TRUE);
    }
    if ((Style(hwnd) & BS_NOPOINTERFOCUS) == 0) {
        WinSetFocus(HWND_DESKTOP, hwnd);
    }
    WinSetCapture(HWND_DESKTOP, hwnd);
    data.tracking = true;
    SetPressed(hwnd, data, true);
    return MRFROMLONG(TRUE);
}

MRESULT OnButton1Up(HWND hwnd, ButtonData& data, MPARAM mp1) {
    if (!data.tracking) {
        return MRFROMLONG(TRUE);
    }
    data.tracking = false;
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    bool clicked = IsInside(hwnd, mp1);
    SetPressed(hwnd, data, false);
    if (clicked) {
        NotifyOwner(hwnd, true);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnMouseMove(HWND hwnd, ButtonData& data, MPARAM mp1) {
    if (data.tracking) {
        SetPressed(hwnd, data, IsInside(hwnd, mp1));
    }
    SetControlPointer(hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    USHORT flags = SHORT1FROMMP(mp1);
    USHORT vk = SHORT2FROMMP(mp2);
    bool activates =
        (flags & KC_VIRTUALKEY) != 0 && (vk == VK_SPACE || vk == VK_NEWLINE || vk == VK_ENTER);
    if (!activates || (flags & (KC_CTRL | KC_ALT)) != 0) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    if ((flags & KC_KEYUP) == 0) {
        NotifyOwner(hwnd, false);
    }
    return MRFROMLONG(TRUE);
}

MRESULT EXPENTRY PushButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ButtonData* data = DataOf(hwnd);
    switch (msg) {
        case WM_CREATE: {
            auto* created = new ButtonData;
            created->isDefault = (Style(hwnd) & BS_DEFAULT) != 0;
            WinSetWindowPtr(hwnd, kStateOffset, created);
            created->image = ImageFromCreate(hwnd, static_cast<const CREATESTRUCT*>(mp2));
            return nullptr;
        }
        case WM_DESTROY:
            delete data;
            WinSetWindowPtr(hwnd, kStateOffset, nullptr);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd);
            return nullptr;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK:
            return OnButton1Down(hwnd, *data);
        case WM_BUTTON1UP:
            return OnButton1Up(hwnd, *data, mp1);
        case WM_MOUSEMOVE:
            return OnMouseMove(hwnd, *data, mp1);
        case WM_CHAR:
            return OnChar(hwnd, mp1, mp2);
        case BM_CLICK:
            NotifyOwner(hwnd, false);
            return nullptr;
        case BM_SETHILITE:
            SetPressed(hwnd, *data, LONGFROMMP(mp1) != 0);
            return nullptr;
        case BM_QUERYHILITE:
            return MRFROMLONG(data->pressed ? TRUE : FALSE);
        case BM_SETDEFAULT:
            data->isDefault = LONGFROMMP(mp1) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        case WM_SETFOCUS:
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterPushButtonClass() {
    RegisterClass(WC_BUTTON, PushButtonProc, 0, 8);
}

}  // namespace pm
