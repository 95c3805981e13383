#include "pm/controls/standard/entry_field.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/edit_text.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

inline constexpr size_t kDefaultTextLimit = 32;

struct EntryField {
    explicit EntryField(size_t limit) : edit(limit) {}
    EditText edit;
    size_t firstChar = 0;  // first byte shown at the left edge
    bool focused = false;
    bool clickFocus = false;  // the focus came with a click: keep the caret where it went
    bool dragging = false;
};

RECTL TextArea(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    return RECTL{rect.xLeft + 3, rect.yBottom + 2, rect.xRight - 3, rect.yTop - 2};
}

LONG WidthOf(HWND hwnd, const EntryField& field, size_t from, size_t to) {
    if (to <= from) {
        return 0;
    }
    return MeasureText(hwnd, std::string_view(field.edit.text()).substr(from, to - from)).cx;
}

void KeepCaretVisible(HWND hwnd, EntryField& field) {
    size_t caret = field.edit.caret();
    field.firstChar = std::min(field.firstChar, caret);
    RECTL area = TextArea(hwnd);
    LONG width = area.xRight - area.xLeft;
    while (field.firstChar < caret && WidthOf(hwnd, field, field.firstChar, caret) > width) {
        ++field.firstChar;
    }
}

// The byte position nearest to x (window coordinates).
size_t PositionAt(HWND hwnd, const EntryField& field, LONG x) {
    LONG left = TextArea(hwnd).xLeft;
    const std::string& text = field.edit.text();
    size_t best = field.firstChar;
    LONG bestDistance = std::abs(x - left);
    for (size_t at = field.firstChar + 1; at <= text.size(); ++at) {
        if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            continue;
        }
        LONG distance = std::abs(x - (left + WidthOf(hwnd, field, field.firstChar, at)));
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

void Changed(HWND hwnd, EntryField& field) {
    KeepCaretVisible(hwnd, field);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, EN_CHANGE);
}

void Moved(HWND hwnd, EntryField& field) {
    KeepCaretVisible(hwnd, field);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

// Reports the result of an edit; a refused edit beeps and sends EN_OVERFLOW
// when it was the limit that refused it.
void AfterEdit(HWND hwnd, EntryField& field, EditResult result) {
    if (result == EditResult::Changed) {
        Changed(hwnd, field);
    } else if (result == EditResult::Refused) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        if (!field.edit.readOnly()) {
            NotifyOwner(hwnd, EN_OVERFLOW);
        }
    } else {
        Moved(hwnd, field);
    }
}

MRESULT OnCreate(HWND hwnd, const ENTRYFDATA* data, const CREATESTRUCT* create) {
    size_t limit =
        data != nullptr && data->cchEditLimit > 0 ? data->cchEditLimit : kDefaultTextLimit;
    auto* field = new EntryField(limit);
    field->edit.SetText(create != nullptr && create->pszText != nullptr ? create->pszText : "");
    field->edit.SetReadOnly(create != nullptr && (create->flStyle & ES_READONLY));
    field->edit.TakeChanged();
    if (data != nullptr) {
        field->edit.SetSelection(data->ichMinSel, data->ichMaxSel);
    }
    WinSetWindowPtr(hwnd, kControlStateOffset, field);
    return MRFROMLONG(FALSE);
}

void OnPaint(HWND hwnd, const EntryField& field) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    bool enabled = WinIsWindowEnabled(hwnd);
    DrawSunkenField(hps, rect, SYSCLR_ENTRYFIELD);
    RECTL area = TextArea(hwnd);
    const std::string& text = field.edit.text();
    std::string_view shown = std::string_view(text).substr(std::min(field.firstChar, text.size()));
    LONG foreground = enabled ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
    WinDrawText(hps, static_cast<LONG>(shown.size()), shown.data(), &area, foreground,
                SYSCLR_ENTRYFIELD, DT_LEFT | DT_VCENTER);
    if (field.focused && field.edit.hasSelection()) {
        size_t from = std::max(field.edit.selectionStart(), field.firstChar);
        size_t to = field.edit.selectionEnd();
        RECTL selection = area;
        selection.xLeft = area.xLeft + WidthOf(hwnd, field, field.firstChar, from);
        selection.xRight =
            std::min(area.xRight, area.xLeft + WidthOf(hwnd, field, field.firstChar, to));
        std::string_view selected = std::string_view(text).substr(from, to - from);
        WinFillRect(hps, &selection, SYSCLR_HILITEBACKGROUND);
        WinDrawText(hps, static_cast<LONG>(selected.size()), selected.data(), &selection,
                    SYSCLR_HILITEFOREGROUND, SYSCLR_HILITEBACKGROUND, DT_LEFT | DT_VCENTER);
    }
    if (field.focused) {
        LONG x = area.xLeft + WidthOf(hwnd, field, field.firstChar, field.edit.caret());
        POINTL top{x, area.yTop - 1};
        POINTL bottom{x, area.yBottom};
        GpiSetColor(hps, SYSCLR_WINDOWTEXT);
        GpiMove(hps, &bottom);
        GpiLine(hps, &top);
    }
    WinEndPaint(hps);
}

bool OnEditingKey(HWND hwnd, EntryField& field, const KeyInput& key) {
    TextClipboard& clipboard = CurrentClipboard();
    if (key.isVirtual(VK_DELETE) && key.shift()) {
        AfterEdit(hwnd, field, field.edit.Cut(clipboard));
        return true;
    }
    if (std::optional<EditResult> result = ApplyFieldKey(field.edit, key)) {
        AfterEdit(hwnd, field, *result);
        return true;
    }
    if (key.flags & KC_VIRTUALKEY) {
        switch (key.virtualKey) {
            case VK_INSERT:
                if (key.ctrl()) {
                    field.edit.Copy(clipboard);
                } else if (key.shift()) {
                    AfterEdit(hwnd, field, field.edit.Paste(clipboard));
                } else {
                    field.edit.SetInsertMode(!field.edit.insertMode());
                    NotifyOwner(hwnd, EN_INSERTMODETOGGLE);
                }
                return true;
            default:
                break;
        }
    }
    if (key.ctrl() && !key.alt() && (key.flags & KC_CHAR)) {
        switch (key.character | 0x20) {
            case 'c':
                field.edit.Copy(clipboard);
                return true;
            case 'x':
                AfterEdit(hwnd, field, field.edit.Cut(clipboard));
                return true;
            case 'v':
                AfterEdit(hwnd, field, field.edit.Paste(clipboard));
                return true;
            default:
                return false;
        }
    }
    std::string typed = key.TypedText();
    if (typed.empty()) {
        return false;
    }
    AfterEdit(hwnd, field, field.edit.Type(typed));
    return true;
}

MRESULT OnChar(HWND hwnd, EntryField& field, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (!key.released() && OnEditingKey(hwnd, field, key)) {
        return MRFROMLONG(TRUE);
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

MRESULT OnButton1Down(HWND hwnd, EntryField& field, POINTL point) {
    field.clickFocus = true;
    WinSetFocus(HWND_DESKTOP, hwnd);
    field.clickFocus = false;
    size_t at = PositionAt(hwnd, field, point.x);
    field.edit.SetSelection(at, at);
    field.dragging = true;
    WinSetCapture(HWND_DESKTOP, hwnd);
    Moved(hwnd, field);
    return MRFROMLONG(TRUE);
}

MRESULT OnMouseMove(HWND hwnd, EntryField& field, POINTL point) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
    if (field.dragging) {
        field.edit.SetSelection(field.edit.anchor(), PositionAt(hwnd, field, point.x));
        Moved(hwnd, field);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnButton1Up(EntryField& field) {
    if (field.dragging) {
        field.dragging = false;
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, EntryField& field, bool gaining) {
    field.focused = gaining;
    if (gaining && !field.clickFocus) {
        field.edit.SetSelection(0, field.edit.text().size());
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, gaining ? EN_SETFOCUS : EN_KILLFOCUS);
}

MRESULT OnSetWindowParams(HWND hwnd, EntryField& field, const WNDPARAMS* params) {
    if (params == nullptr || !(params->fsStatus & WPM_TEXT)) {
        return MRFROMLONG(FALSE);
    }
    const char* text = params->pszText != nullptr ? params->pszText : "";
    field.edit.SetText(std::string_view(text, strnlen(text, params->cchText)));
    field.firstChar = 0;
    Changed(hwnd, field);
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryWindowParams(const EntryField& field, WNDPARAMS* params) {
    return AnswerTextQuery(params, field.edit.text());
}

MRESULT OnClipboardMessage(HWND hwnd, EntryField& field, ULONG msg) {
    TextClipboard& clipboard = CurrentClipboard();
    switch (msg) {
        case EM_CUT:
            AfterEdit(hwnd, field, field.edit.Cut(clipboard));
            break;
        case EM_COPY:
            field.edit.Copy(clipboard);
            break;
        case EM_PASTE:
            AfterEdit(hwnd, field, field.edit.Paste(clipboard));
            break;
        default:
            AfterEdit(hwnd, field, field.edit.Clear());
            break;
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnSetTextLimit(HWND hwnd, EntryField& field, USHORT limit) {
    field.edit.SetLimit(limit);
    Moved(hwnd, field);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetSelection(HWND hwnd, EntryField& field, USHORT start, USHORT end) {
    field.edit.SetSelection(start, end);
    Moved(hwnd, field);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetReadOnly(HWND hwnd, EntryField& field, bool readOnly) {
    bool previous = field.edit.readOnly();
    field.edit.SetReadOnly(readOnly);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(previous);
}

MRESULT OnSetInsertMode(EntryField& field, bool insert) {
    bool previous = field.edit.insertMode();
    field.edit.SetInsertMode(insert);
    return MRFROMLONG(previous);
}

}  // namespace

MRESULT EntryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, static_cast<const ENTRYFDATA*>(mp1),
                        static_cast<const CREATESTRUCT*>(mp2));
    }
    EntryField* field = StateOf<EntryField>(hwnd);
    if (field == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<EntryField>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *field);
            return nullptr;
        case WM_CHAR:
            return OnChar(hwnd, *field, mp1, mp2);
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *field, PointFromMouse(mp1));
        case WM_MOUSEMOVE:
            return OnMouseMove(hwnd, *field, PointFromMouse(mp1));
        case WM_BUTTON1UP:
            return OnButton1Up(*field);
        case WM_BUTTON1DBLCLK:
            return OnSetSelection(hwnd, *field, 0, static_cast<USHORT>(field->edit.text().size()));
        case WM_SETFOCUS:
            OnSetFocus(hwnd, *field, SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_QUERYDLGCODE:
            return MRFROMLONG(DLGC_ENTRYFIELD);
        case WM_SETWINDOWPARAMS:
            return OnSetWindowParams(hwnd, *field, static_cast<const WNDPARAMS*>(mp1));
        case WM_QUERYWINDOWPARAMS:
            return OnQueryWindowParams(*field, static_cast<WNDPARAMS*>(mp1));
        case EM_SETTEXTLIMIT:
            return OnSetTextLimit(hwnd, *field, SHORT1FROMMP(mp1));
        case EM_QUERYSEL:
            return MRFROM2SHORT(static_cast<USHORT>(field->edit.selectionStart()),
                                static_cast<USHORT>(field->edit.selectionEnd()));
        case EM_SETSEL:
            return OnSetSelection(hwnd, *field, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        case EM_CUT:
        case EM_COPY:
        case EM_PASTE:
        case EM_CLEAR:
            return OnClipboardMessage(hwnd, *field, msg);
        case EM_QUERYCHANGED:
            return MRFROMLONG(field->edit.TakeChanged());
        case EM_QUERYREADONLY:
            return MRFROMLONG(field->edit.readOnly());
        case EM_SETREADONLY:
            return OnSetReadOnly(hwnd, *field, SHORT1FROMMP(mp1) != 0);
        case EM_SETINSERTMODE:
            return OnSetInsertMode(*field, SHORT1FROMMP(mp1) != 0);
        case EM_QUERYFIRSTCHAR:
            return MRFROMLONG(static_cast<ULONG>(field->firstChar));
        case EM_SETFIRSTCHAR:
            field->firstChar = std::min<size_t>(SHORT1FROMMP(mp1), field->edit.text().size());
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMLONG(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
