#include "pm/controls/standard/spin_button.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/edit_text.h"
#include "pm/controls/standard/spin_values.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

inline constexpr size_t kDefaultTextLimit = 32;
inline constexpr LONG kArrowWidth = 14;

struct SpinButton {
    SpinValues values;
    EditText field{kDefaultTextLimit};
    ULONG style = 0;
    bool focused = false;
    bool typed = false;  // the field holds text typed since the last value
    bool spinning = false;
};

std::string ShownText(const SpinButton& spin) {
    size_t pad = (spin.style & SPBS_PADWITHZEROS) ? spin.field.limit() : 0;
    return spin.values.Text(pad);
}

void ShowValue(HWND hwnd, SpinButton& spin) {
    spin.field.SetText(ShownText(spin));
    spin.field.MoveCaret(CaretMove::End, Selecting::No);
    spin.typed = false;
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

struct Parts {
    RECTL field;
    RECTL up;
    RECTL down;
};

Parts PartsOf(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    LONG middle = (rect.yTop + rect.yBottom) / 2;
    Parts parts;
    parts.field = RECTL{rect.xLeft, rect.yBottom, rect.xRight - kArrowWidth, rect.yTop};
    parts.up = RECTL{parts.field.xRight, middle, rect.xRight, rect.yTop};
    parts.down = RECTL{parts.field.xRight, rect.yBottom, rect.xRight, middle};
    return parts;
}

void OnPaint(HWND hwnd, const SpinButton& spin) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    Parts parts = PartsOf(hwnd);
    RECTL inside = DrawSunkenField(hps, parts.field, SYSCLR_ENTRYFIELD);
    const std::string& text = spin.field.text();
    RECTL textRect{inside.xLeft + 1, inside.yBottom, inside.xRight - 1, inside.yTop};
    ULONG alignment = (spin.style & SPBS_JUSTCENTER) == SPBS_JUSTCENTER ? DT_CENTER
                      : (spin.style & SPBS_JUSTRIGHT)                   ? DT_RIGHT
                                                                        : DT_LEFT;
    LONG foreground = WinIsWindowEnabled(hwnd) ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &textRect, foreground,
                SYSCLR_ENTRYFIELD, alignment | DT_VCENTER);
    if (spin.focused) {
        DrawFocusFrame(hps, inside);
    }
    DrawArrowButton(hps, parts.up, ArrowDirection::Up, Pressed::No);
    DrawArrowButton(hps, parts.down, ArrowDirection::Down, Pressed::No);
    WinEndPaint(hps);
}

// Takes typed text as the value when it names one; otherwise, with
// `alwaysUpdate`, the field shows the value again.
bool CommitTyped(HWND hwnd, SpinButton& spin, bool alwaysUpdate) {
    if (!spin.typed) {
        return true;
    }
    std::optional<LONG> value = spin.values.Parse(spin.field.text());
    if (value) {
        bool changed = *value != spin.values.current();
        spin.values.SetCurrent(*value);
        ShowValue(hwnd, spin);
        if (changed) {
            NotifyOwner(hwnd, SPBN_CHANGE);
        }
        return true;
    }
    if (alwaysUpdate) {
        ShowValue(hwnd, spin);
    }
    return false;
}

// One spin step from an arrow or key. Returns false when the owner destroyed
// the control.
bool SpinStep(HWND hwnd, SpinButton& spin, bool up) {
    CommitTyped(hwnd, spin, true);
    if (!NotifyOwner(hwnd, up ? SPBN_UPARROW : SPBN_DOWNARROW)) {
        return false;
    }
    spin.values.Spin(up ? 1 : -1);
    ShowValue(hwnd, spin);
    spin.spinning = true;
    return NotifyOwner(hwnd, SPBN_CHANGE);
}

void EndSpin(HWND hwnd, SpinButton& spin) {
    if (spin.spinning) {
        spin.spinning = false;
        NotifyOwner(hwnd, SPBN_ENDSPIN);
    }
}

bool OnFieldKey(HWND hwnd, SpinButton& spin, const KeyInput& key) {
    std::optional<EditResult> result = ApplyFieldKey(spin.field, key);
    if (!result) {
        std::string typed = key.TypedText();
        if (typed.empty()) {
            return false;
        }
        bool digitsOnly = spin.style & SPBS_NUMERICONLY;
        bool acceptable = !digitsOnly || std::all_of(typed.begin(), typed.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '-';
        });
        result = acceptable ? spin.field.Type(typed) : EditResult::Refused;
    }
    if (*result == EditResult::Refused) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
    } else if (*result == EditResult::Changed) {
        spin.typed = true;
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

MRESULT OnChar(HWND hwnd, SpinButton& spin, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (key.isVirtual(VK_UP) || key.isVirtual(VK_DOWN)) {
        if (key.released()) {
            EndSpin(hwnd, spin);
        } else {
            SpinStep(hwnd, spin, key.isVirtual(VK_UP));
        }
        return MRFROMLONG(TRUE);
    }
    if (!key.released() && !(spin.style & SPBS_READONLY) && OnFieldKey(hwnd, spin, key)) {
        return MRFROMLONG(TRUE);
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

MRESULT OnButton1Down(HWND hwnd, SpinButton& spin, POINTL point) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return MRFROMLONG(TRUE);
    }
    Parts parts = PartsOf(hwnd);
    if (PointInRect(parts.up, point) || PointInRect(parts.down, point)) {
        WinSetCapture(HWND_DESKTOP, hwnd);
        SpinStep(hwnd, spin, PointInRect(parts.up, point));
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnButton1Up(HWND hwnd, SpinButton& spin) {
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    EndSpin(hwnd, spin);
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, SpinButton& spin, bool gaining) {
    spin.focused = gaining;
    if (!gaining) {
        CommitTyped(hwnd, spin, true);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, gaining ? SPBN_SETFOCUS : SPBN_KILLFOCUS);
}

MRESULT OnSetLimits(HWND hwnd, SpinButton& spin, LONG upper, LONG lower) {
    if (!spin.values.SetLimits(upper, lower)) {
        return MRFROMLONG(FALSE);
    }
    ShowValue(hwnd, spin);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetArray(HWND hwnd, SpinButton& spin, const PCSZ* texts, USHORT count) {
    std::vector<std::string> array;
    for (USHORT i = 0; texts != nullptr && i < count; ++i) {
        array.emplace_back(texts[i] != nullptr ? texts[i] : "");
    }
    spin.values.SetArray(std::move(array));
    ShowValue(hwnd, spin);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetCurrentValue(HWND hwnd, SpinButton& spin, LONG value) {
    if (!spin.values.SetCurrent(value)) {
        return MRFROMLONG(FALSE);
    }
    ShowValue(hwnd, spin);
    NotifyOwner(hwnd, SPBN_CHANGE);
    return MRFROMLONG(TRUE);
}

// SPBM_QUERYVALUE: mp1 is a LONG, or a text buffer when SHORT1 of mp2 gives
// its size; SHORT2 of mp2 says what happens to typed text.
MRESULT OnQueryValue(HWND hwnd, SpinButton& spin, PVOID answer, USHORT bufferSize, USHORT update) {
    bool valid = true;
    if (update != SPBQ_DONOTUPDATE) {
        valid = CommitTyped(hwnd, spin, update == SPBQ_ALWAYSUPDATE);
    }
    if (answer != nullptr && bufferSize == 0) {
        *static_cast<LONG*>(answer) = spin.values.current();
    } else if (answer != nullptr) {
        std::string text = ShownText(spin);
        size_t count = std::min<size_t>(text.size(), bufferSize - 1u);
        std::memcpy(answer, text.data(), count);
        static_cast<char*>(answer)[count] = '\0';
    }
    return MRFROMLONG(valid);
}

MRESULT OnQueryLimits(const SpinButton& spin, LONG* upper, LONG* lower) {
    if (upper != nullptr) {
        *upper = spin.values.upper();
    }
    if (lower != nullptr) {
        *lower = spin.values.lower();
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnSpin(HWND hwnd, SpinButton& spin, LONG steps) {
    spin.values.Spin(steps);
    ShowValue(hwnd, spin);
    NotifyOwner(hwnd, SPBN_CHANGE);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetTextLimit(HWND hwnd, SpinButton& spin, USHORT limit) {
    spin.field.SetLimit(limit);
    ShowValue(hwnd, spin);
    return MRFROMLONG(TRUE);
}

MRESULT OnCreate(HWND hwnd, const CREATESTRUCT* create) {
    auto* spin = new SpinButton;
    spin->style = create != nullptr ? create->flStyle : 0;
    WinSetWindowPtr(hwnd, kControlStateOffset, spin);
    ShowValue(hwnd, *spin);
    return MRFROMLONG(FALSE);
}

LONG AsLong(MPARAM mp) {
    return static_cast<LONG>(LONGFROMMP(mp));
}

}  // namespace

MRESULT SpinButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, static_cast<const CREATESTRUCT*>(mp2));
    }
    SpinButton* spin = StateOf<SpinButton>(hwnd);
    if (spin == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<SpinButton>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *spin);
            return nullptr;
        case WM_CHAR:
            return OnChar(hwnd, *spin, mp1, mp2);
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *spin, PointFromMouse(mp1));
        case WM_BUTTON1UP:
            return OnButton1Up(hwnd, *spin);
        case WM_SETFOCUS:
            OnSetFocus(hwnd, *spin, SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_QUERYDLGCODE:
            return MRFROMLONG(DLGC_ENTRYFIELD);
        case WM_QUERYWINDOWPARAMS:
            return AnswerTextQuery(static_cast<WNDPARAMS*>(mp1), spin->field.text());
        case SPBM_SETLIMITS:
            return OnSetLimits(hwnd, *spin, AsLong(mp1), AsLong(mp2));
        case SPBM_OVERRIDESETLIMITS:
            return OnSetLimits(hwnd, *spin, AsLong(mp1), AsLong(mp2));
        case SPBM_QUERYLIMITS:
            return OnQueryLimits(*spin, static_cast<LONG*>(mp1), static_cast<LONG*>(mp2));
        case SPBM_SETARRAY:
            return OnSetArray(hwnd, *spin, static_cast<const PCSZ*>(mp1), SHORT1FROMMP(mp2));
        case SPBM_SETCURRENTVALUE:
            return OnSetCurrentValue(hwnd, *spin, AsLong(mp1));
        case SPBM_QUERYVALUE:
            return OnQueryValue(hwnd, *spin, mp1, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        case SPBM_SPINUP:
            return OnSpin(hwnd, *spin, AsLong(mp1));
        case SPBM_SPINDOWN:
            return OnSpin(hwnd, *spin, -AsLong(mp1));
        case SPBM_SETTEXTLIMIT:
            return OnSetTextLimit(hwnd, *spin, SHORT1FROMMP(mp1));
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
