// The static control (WC_STATIC): text, group boxes, icons, rectangles and
// frames. The style's low byte is the SS_ kind; text styles carry DT_ flags.
#include <string>

#include "pm/builtin_classes.h"
#include "pm/controls/control_pointer.h"
#include "pm/look.h"
#include "pm/window_text.h"

namespace pm {

namespace {

constexpr ULONG kKindMask = 0x003F;
constexpr ULONG kTextFlagsMask =
    DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_HALFTONE | DT_MNEMONIC | DT_WORDBREAK;

struct StaticStyle {
    ULONG kind;
    ULONG textFlags;
};

StaticStyle StyleOf(HWND hwnd) {
    ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    return StaticStyle{style & kKindMask, style & kTextFlagsMask};
}

// Word-broken text runs over as many lines as it needs, from the top.
void DrawText(HWND hwnd, HPS hps, RECTL rect, ULONG flags) {
    std::string text = StoredWindowText(hwnd);
    ULONG rgb = WinIsWindowEnabled(hwnd) ? look::Foreground(hwnd, SYSCLR_WINDOWSTATICTEXT)
                                         : look::DisabledForeground(hwnd);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    if ((flags & DT_WORDBREAK) == 0) {
        WinDrawText(hps, -1, text.c_str(), &rect, static_cast<LONG>(rgb), 0, flags);
        return;
    }
    LONG lineHeight = look::QueryFontInfo(hps).height;
    size_t done = 0;
    while (done < text.size() && rect.yTop > rect.yBottom) {
        LONG drawn = WinDrawText(hps, static_cast<LONG>(text.size() - done), text.c_str() + done,
                                 &rect, static_cast<LONG>(rgb), 0, flags & ~DT_VCENTER);
        if (drawn <= 0) {
            break;
        }
        done += static_cast<size_t>(drawn);
        rect.yTop -= lineHeight;
    }
}

void DrawIcon(HWND hwnd, HPS hps, const RECTL& rect, ULONG kind) {
    std::string text = StoredWindowText(hwnd);
    ULONG id = text.starts_with("#") ? static_cast<ULONG>(std::stoul("0" + text.substr(1))) : 0;
    HPOINTER icon = kind == SS_SYSICON
                        ? WinQuerySysPointer(HWND_DESKTOP, static_cast<LONG>(id), FALSE)
                        : WinLoadPointer(HWND_DESKTOP, NULLHANDLE, id);
    // A bitmap fills the control, which its dialog sizes to the picture; an
    // icon keeps its own 32 x 32 at the top left.
    RECTL box =
        kind == SS_BITMAP ? rect : RECTL{rect.xLeft, rect.yTop - 32, rect.xLeft + 32, rect.yTop};
    look::DrawPointerImage(hps, box, icon, false);
    if (kind != SS_SYSICON && icon != NULLHANDLE) {
        WinDestroyPointer(icon);
    }
}

void OnPaint(HWND hwnd) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    WinQueryWindowRect(hwnd, &rect);
    StaticStyle style = StyleOf(hwnd);
    ULONG background = look::Background(hwnd, SYSCLR_DIALOGBACKGROUND);
    ULONG foreground = look::Foreground(hwnd, SYSCLR_WINDOWSTATICTEXT);
    switch (style.kind) {
        case SS_FGNDRECT:
            look::Fill(hps, rect, foreground);
            break;
        case SS_HALFTONERECT:
            look::Fill(hps, rect, look::Rgb(SYSCLR_BUTTONDARK));
            break;
        case SS_BKGNDRECT:
            look::Fill(hps, rect, background);
            break;
        case SS_FGNDFRAME:
        case SS_HALFTONEFRAME:
        case SS_BKGNDFRAME:
            look::DrawEdge(hps, rect, look::Edge::kSunken);
            break;
        case SS_GROUPBOX: {
            look::Fill(hps, rect, background);
            LONG half = look::QueryFontInfo(hps).height / 2;
            look::DrawEdge(hps, RECTL{rect.xLeft, rect.yBottom, rect.xRight, rect.yTop - half},
                           look::Edge::kSunken);
            DrawText(hwnd, hps, RECTL{rect.xLeft + 6, rect.yBottom, rect.xRight, rect.yTop},
                     DT_LEFT | DT_TOP | DT_MNEMONIC);
            break;
        }
        case SS_ICON:
        case SS_SYSICON:
        case SS_BITMAP:
            look::Fill(hps, rect, background);
            DrawIcon(hwnd, hps, rect, style.kind);
            break;
        default:
            look::Fill(hps, rect, background);
            DrawText(hwnd, hps, rect, style.textFlags);
            break;
    }
    WinEndPaint(hps);
}

MRESULT EXPENTRY StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            OnPaint(hwnd);
            return nullptr;
        case WM_MOUSEMOVE:
            SetControlPointer(hwnd);
            return MRFROMLONG(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterStaticClass() {
    RegisterClass(WC_STATIC, StaticProc, 0, 4);
}

}  // namespace pm
