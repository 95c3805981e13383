#include "pm/controls/standard/control_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pm/controls/standard/dialog_trace.h"
#include "pm/look.h"

namespace pm::controls {

bool NotifyOwner(HWND hwnd, USHORT code) {
    return NotifyOwner(hwnd, code, MPFROMHWND(hwnd));
}

bool NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    if (owner == NULLHANDLE) {
        return true;
    }
    USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
    DialogTrace(hwnd, "notifies its owner (id, code)", MAKEULONG(id, code));
    WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(id, code), mp2);
    return WinIsWindow(NULLHANDLE, hwnd) != FALSE;
}

MRESULT PassKeyToOwner(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    return owner != NULLHANDLE ? WinSendMsg(owner, WM_CHAR, mp1, mp2) : MRFROMLONG(FALSE);
}

std::string KeyInput::TypedText() const {
    if (!(flags & KC_CHAR) || (flags & (KC_CTRL | KC_ALT)) || character < 0x20 ||
        character == 0x7F) {
        return {};
    }
    std::string text;
    ULONG c = character;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

KeyInput DecodeKey(MPARAM mp1, MPARAM mp2) {
    KeyInput key;
    key.flags = SHORT1FROMMP(mp1);
    key.character = SHORT1FROMMP(mp2);
    key.virtualKey = SHORT2FROMMP(mp2);
    return key;
}

std::optional<EditResult> ApplyFieldKey(EditText& text, const KeyInput& key) {
    if (!(key.flags & KC_VIRTUALKEY)) {
        return std::nullopt;
    }
    Selecting selecting = key.shift() ? Selecting::Extend : Selecting::No;
    switch (key.virtualKey) {
        case VK_LEFT:
            text.MoveCaret(CaretMove::Left, selecting);
            return EditResult::Unchanged;
        case VK_RIGHT:
            text.MoveCaret(CaretMove::Right, selecting);
            return EditResult::Unchanged;
        case VK_HOME:
            text.MoveCaret(CaretMove::Home, selecting);
            return EditResult::Unchanged;
        case VK_END:
            text.MoveCaret(CaretMove::End, selecting);
            return EditResult::Unchanged;
        case VK_BACKSPACE:
            return text.Backspace();
        case VK_DELETE:
            return text.Delete();
        default:
            return std::nullopt;
    }
}

POINTL PointFromMouse(MPARAM mp1) {
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

MRESULT AnswerTextQuery(WNDPARAMS* params, std::string_view text) {
    if (params == nullptr) {
        return MRFROMLONG(FALSE);
    }
    if ((params->fsStatus & WPM_TEXT) && params->pszText != nullptr && params->cchText > 0) {
        size_t count = std::min<size_t>(text.size(), params->cchText - 1);
        std::memcpy(params->pszText, text.data(), count);
        params->pszText[count] = '\0';
        params->cchText = static_cast<ULONG>(count);
    } else if (params->fsStatus & WPM_CCHTEXT) {
        params->cchText = static_cast<ULONG>(text.size());
    }
    return MRFROMLONG(TRUE);
}

std::string WindowText(HWND hwnd) {
    LONG length = WinQueryWindowTextLength(hwnd);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    WinQueryWindowText(hwnd, length + 1, buffer.data());
    return std::string(buffer.data());
}

SIZEL MeasureText(HWND hwnd, std::string_view text) {
    HPS hps = WinGetPS(hwnd);
    SIZEL extent = look::TextExtent(hps, text);
    WinReleasePS(hps);
    return extent;
}

LONG LineHeight(HWND hwnd) {
    HPS hps = WinGetPS(hwnd);
    look::FontInfo font = look::QueryFontInfo(hps);
    WinReleasePS(hps);
    return font.height > 0 ? font.height : 16;
}

bool PointInRect(const RECTL& rect, POINTL point) {
    return point.x >= rect.xLeft && point.x < rect.xRight && point.y >= rect.yBottom &&
           point.y < rect.yTop;
}

}  // namespace pm::controls
