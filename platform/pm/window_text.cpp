// Window texts travel as WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS so a control
// can keep its text its own way; the default procedure keeps it in the window.
#include <algorithm>
#include <cstring>

#include "pm/display_driver.h"
#include "pm/update_region.h"
#include "pm/window_text.h"

namespace pm {

MRESULT DefaultSetWindowParams(HWND hwnd, const WNDPARAMS* params) {
    if (params == nullptr || (params->fsStatus & WPM_TEXT) == 0) {
        return MRFROMLONG(FALSE);
    }
    bool topLevel = false;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return MRFROMLONG(FALSE);
        }
        const char* text = params->pszText != nullptr ? params->pszText : "";
        window->text.assign(text, strnlen(text, params->cchText));
        topLevel = window->parent == HWND_DESKTOP;
        InvalidateWindowLocked(*window, nullptr, false);
    }
    if (topLevel) {
        SyncHostWindow(hwnd);
    }
    return MRFROMLONG(TRUE);
}

MRESULT DefaultQueryWindowParams(HWND hwnd, WNDPARAMS* params) {
    if (params == nullptr) {
        return MRFROMLONG(FALSE);
    }
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return MRFROMLONG(FALSE);
    }
    const std::string& text = window->text;
    if ((params->fsStatus & WPM_TEXT) != 0 && params->pszText != nullptr && params->cchText > 0) {
        auto count = std::min<size_t>(text.size(), params->cchText - 1);
        std::memcpy(params->pszText, text.data(), count);
        params->pszText[count] = '\0';
        params->cchText = static_cast<ULONG>(count);
    } else if ((params->fsStatus & WPM_CCHTEXT) != 0) {
        params->cchText = static_cast<ULONG>(text.size());
    }
    return MRFROMLONG(TRUE);
}

std::string StoredWindowText(HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr ? window->text : std::string();
}

}  // namespace pm

using namespace pm;

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    WNDPARAMS params{};
    params.fsStatus = WPM_TEXT;
    params.pszText = const_cast<PSZ>(pszText != nullptr ? pszText : "");
    params.cchText = static_cast<ULONG>(std::strlen(params.pszText));
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return FALSE;
    }
    return LONGFROMMR(WinSendMsg(hwnd, WM_SETWINDOWPARAMS, &params, nullptr)) != 0 ? TRUE : FALSE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    if (pchBuffer == nullptr || cchBufferMax <= 0) {
        return 0;
    }
    pchBuffer[0] = '\0';
    WNDPARAMS params{};
    params.fsStatus = WPM_TEXT;
    params.cchText = static_cast<ULONG>(cchBufferMax);
    params.pszText = pchBuffer;
    if (LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &params, nullptr)) == 0) {
        return 0;
    }
    return static_cast<LONG>(std::strlen(pchBuffer));
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    WNDPARAMS params{};
    params.fsStatus = WPM_CCHTEXT;
    if (LONGFROMMR(WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &params, nullptr)) == 0) {
        return 0;
    }
    return static_cast<LONG>(params.cchText);
}
