#include "window_state.h"

#include <algorithm>
#include <array>

namespace pm {
namespace {

// The presentation parameters a user can drop on a window: every colour
// (by value or index) and the font.
constexpr ULONG kFirstSavedPresParam = PP_FOREGROUNDCOLOR;
constexpr ULONG kLastSavedPresParam = PP_INACTIVETEXTBGNDCOLOR + 1;
constexpr ULONG kLargestPresParam = 256;

std::vector<os2prf::SavedPresParam> OwnPresParams(HWND hwnd) {
    std::vector<os2prf::SavedPresParam> params;
    for (ULONG id = kFirstSavedPresParam; id <= kLastSavedPresParam; ++id) {
        std::array<char, kLargestPresParam> value{};
        ULONG found = 0;
        ULONG size =
            WinQueryPresParam(hwnd, id, 0, &found, value.size(), value.data(), QPF_NOINHERIT);
        if (size > 0 && found == id) {
            params.push_back({id, std::string(value.data(), size)});
        }
    }
    return params;
}

os2prf::WindowShowState ShowStateOf(ULONG style) {
    if (style & WS_MINIMIZED) {
        return os2prf::WindowShowState::Minimized;
    }
    if (style & WS_MAXIMIZED) {
        return os2prf::WindowShowState::Maximized;
    }
    if (!(style & WS_VISIBLE)) {
        return os2prf::WindowShowState::Hidden;
    }
    return os2prf::WindowShowState::Normal;
}

ULONG PositionFlagsFor(os2prf::WindowShowState state) {
    switch (state) {
        case os2prf::WindowShowState::Minimized:
            return SWP_MINIMIZE;
        case os2prf::WindowShowState::Maximized:
            return SWP_MAXIMIZE;
        default:
            return 0;
    }
}

// A stored frame may come from another screen or a damaged profile: it is
// made to fit the screen so that the window can always be seen and moved.
os2prf::WindowRect OnScreen(HWND hwnd, os2prf::WindowRect rect) {
    if (WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP) {
        return rect;
    }
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    rect.cx = std::clamp<LONG>(rect.cx, 1, screenWidth);
    rect.cy = std::clamp<LONG>(rect.cy, 1, screenHeight);
    rect.x = std::clamp<LONG>(rect.x, 0, screenWidth - rect.cx);
    rect.y = std::clamp<LONG>(rect.y, 0, screenHeight - rect.cy);
    return rect;
}

}  // namespace

std::optional<os2prf::SavedWindowState> CaptureWindowState(HWND hwnd) {
    SWP swp{};
    if (!WinQueryWindowPos(hwnd, &swp)) {
        return std::nullopt;
    }
    os2prf::SavedWindowState state;
    state.position = {swp.x, swp.y, swp.cx, swp.cy};
    state.restorePosition = state.position;
    state.state = ShowStateOf(WinQueryWindowULong(hwnd, QWL_STYLE));
    state.presParams = OwnPresParams(hwnd);
    return state;
}

bool ApplyWindowState(HWND hwnd, const os2prf::SavedWindowState& state) {
    for (const os2prf::SavedPresParam& param : state.presParams) {
        WinSetPresParam(hwnd, param.id, static_cast<ULONG>(param.value.size()),
                        const_cast<char*>(param.value.data()));
    }
    const os2prf::WindowRect normal = OnScreen(hwnd, state.restorePosition);
    if (!WinSetWindowPos(hwnd, NULLHANDLE, normal.x, normal.y, normal.cx, normal.cy,
                         SWP_MOVE | SWP_SIZE)) {
        return false;
    }
    if (ULONG flags = PositionFlagsFor(state.state)) {
        WinSetWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, flags);
    }
    return true;
}

}  // namespace pm

BOOL WinStoreWindowPos(PCSZ pszAppName, PCSZ pszKeyName, HWND hwnd) {
    if (!pszAppName || !pszKeyName) {
        return FALSE;
    }
    std::optional<os2prf::SavedWindowState> state = pm::CaptureWindowState(hwnd);
    return state && os2prf::StoreSavedWindowState(pszAppName, pszKeyName, *state) ? TRUE : FALSE;
}

BOOL WinRestoreWindowPos(PCSZ pszAppName, PCSZ pszKeyName, HWND hwnd) {
    if (!pszAppName || !pszKeyName || !WinIsWindow(NULLHANDLE, hwnd)) {
        return FALSE;
    }
    std::optional<os2prf::SavedWindowState> state =
        os2prf::QuerySavedWindowState(pszAppName, pszKeyName);
    return state && pm::ApplyWindowState(hwnd, *state) ? TRUE : FALSE;
}
