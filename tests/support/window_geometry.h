// What a test reads back from a window: where it is, its text and its
// presentation parameters. Header-only.
#pragma once

#include <os2.h>

#include <ostream>
#include <string>

namespace testsupport {

struct Placement {
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
    bool operator==(const Placement&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << "(" << p.x << ", " << p.y << ", " << p.cx << " x " << p.cy << ")";
}

inline Placement PlacementOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
}

inline std::string TextOf(HWND hwnd) {
    char text[256] = "";
    WinQueryWindowText(hwnd, sizeof text, text);
    return text;
}

// A colour set on the window itself, as 0xRRGGBB.
inline ULONG ColourOf(HWND hwnd, ULONG presParam) {
    ULONG rgb = 0;
    WinQueryPresParam(hwnd, presParam, 0, nullptr, sizeof rgb, &rgb, QPF_NOINHERIT);
    return rgb;
}

// The font set on the window itself.
inline std::string FontOf(HWND hwnd) {
    char font[64] = "";
    WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof font, font, QPF_NOINHERIT);
    return font;
}

}  // namespace testsupport
