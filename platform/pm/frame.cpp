// Frame windows (WC_FRAME) and WinCreateStdWindow. A top-level frame's title
// bar, system menu, border and min/max buttons are the host window's; the
// frame lays out its interior: menu bar on top, client below, plus whatever
// controls a subclass adds through WM_QUERYFRAMECTLCOUNT / WM_FORMATFRAME.
#include <mutex>
#include <vector>

#include "pm/builtin_classes.h"
#include "pm/frame_hooks.h"
#include "pm/look.h"
#include "pm/window_manager.h"

namespace pm {

namespace {

constexpr LONG kFrameDataOffset = 4;

struct FrameData {
    HPOINTER icon = NULLHANDLE;
};

std::mutex hooksLock;  // guards frameHooks
FrameResourceHooks frameHooks;

FrameData* DataOf(HWND frame) {
    return static_cast<FrameData*>(WinQueryWindowPtr(frame, kFrameDataOffset));
}

HWND Control(HWND frame, ULONG id) {
    return WinWindowFromID(frame, id);
}

LONG CountControls(HWND frame) {
    LONG count = 0;
    for (ULONG id : {FID_MENU, FID_CLIENT, FID_VERTSCROLL, FID_HORZSCROLL}) {
        count += Control(frame, id) != NULLHANDLE ? 1 : 0;
    }
    return count;
}

SWP Entry(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy) {
    SWP swp{};
    swp.fl = SWP_MOVE | SWP_SIZE;
    swp.x = x;
    swp.y = y;
    swp.cx = cx;
    swp.cy = cy;
    swp.hwnd = hwnd;
    swp.hwndInsertBehind = HWND_TOP;
    return swp;
}

// Fills the positions of the frame's own controls; returns how many.
LONG OnFormatFrame(HWND frame, PSWP swps) {
    RECTL rect;
    WinQueryWindowRect(frame, &rect);
    LONG count = 0;
    LONG top = rect.yTop;
    if (HWND menu = Control(frame, FID_MENU)) {
        top -= kMenuBarHeight;
        swps[count++] = Entry(menu, 0, top, rect.xRight, kMenuBarHeight);
    }
    if (HWND client = Control(frame, FID_CLIENT)) {
        swps[count++] = Entry(client, 0, 0, rect.xRight, std::max<LONG>(0, top));
    }
    return count;
}

void FormatFrame(HWND frame) {
    LONG count = LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr));
    std::vector<SWP> swps(static_cast<size_t>(std::max<LONG>(count, 0)) + 1);
    RECTL rect;
    WinQueryWindowRect(frame, &rect);
    LONG filled = LONGFROMMR(WinSendMsg(frame, WM_FORMATFRAME, swps.data(), &rect));
    WinSetMultWindowPos(WinQueryAnchorBlock(frame), swps.data(),
                        static_cast<ULONG>(std::min<LONG>(filled, count)));
}

void OnPaint(HWND frame) {
    RECTL rect;
    HPS hps = WinBeginPaint(frame, NULLHANDLE, &rect);
    WinQueryWindowRect(frame, &rect);
    look::Fill(hps, rect, look::Background(frame, SYSCLR_DIALOGBACKGROUND));
    WinEndPaint(hps);
}

bool IsForwardedToClient(ULONG msg) {
    switch (msg) {
        case WM_COMMAND:
        case WM_HELP:
        case WM_CONTROL:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_INITMENU:
        case WM_MENUSELECT:
        case WM_MENUEND:
        case WM_CONTROLPOINTER:
            return true;
        default:
            return false;
    }
}

MRESULT EXPENTRY FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            WinSetWindowPtr(hwnd, kFrameDataOffset, new FrameData);
            return nullptr;
        case WM_DESTROY:
            delete DataOf(hwnd);
            WinSetWindowPtr(hwnd, kFrameDataOffset, nullptr);
            return nullptr;
        case WM_SIZE:
        case WM_UPDATEFRAME:
            FormatFrame(hwnd);
            return nullptr;
        case WM_QUERYFRAMECTLCOUNT:
            return MRFROMLONG(static_cast<ULONG>(CountControls(hwnd)));
        case WM_FORMATFRAME:
            return MRFROMLONG(static_cast<ULONG>(OnFormatFrame(hwnd, static_cast<PSWP>(mp1))));
        case WM_PAINT:
            OnPaint(hwnd);
            return nullptr;
        case WM_SETICON:
            if (FrameData* data = DataOf(hwnd)) {
                data->icon = LONGFROMMP(mp1);
            }
            return MRFROMLONG(TRUE);
        case WM_QUERYICON: {
            FrameData* data = DataOf(hwnd);
            return MRFROMLONG(data != nullptr ? static_cast<ULONG>(data->icon) : 0);
        }
        case WM_CLOSE:
            if (HWND client = Control(hwnd, FID_CLIENT)) {
                return WinSendMsg(client, WM_CLOSE, mp1, mp2);
            }
            break;
        default:
            if (IsForwardedToClient(msg)) {
                if (HWND client = Control(hwnd, FID_CLIENT)) {
                    return WinSendMsg(client, msg, mp1, mp2);
                }
            }
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A shell position: two thirds of the screen, centred.
void PlaceByShell(HWND frame) {
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    WinSetWindowPos(frame, NULLHANDLE, cx / 6, cy / 6, cx * 2 / 3, cy * 2 / 3, SWP_MOVE | SWP_SIZE);
}

void LoadFrameResources(HWND frame, ULONG flags, HMODULE hmod, ULONG id) {
    FrameResourceHooks hooks = CurrentFrameResourceHooks();
    if ((flags & FCF_MENU) != 0 && hooks.loadMenu != nullptr) {
        hooks.loadMenu(frame, hmod, id);
    }
    if ((flags & FCF_ACCELTABLE) != 0 && hooks.loadAccelTable != nullptr) {
        hooks.loadAccelTable(frame, hmod, id);
    }
    if ((flags & FCF_ICON) != 0) {
        HPOINTER icon = WinLoadPointer(HWND_DESKTOP, hmod, id);
        if (icon != NULLHANDLE) {
            WinSendMsg(frame, WM_SETICON, MPFROMLONG(static_cast<ULONG>(icon)), nullptr);
        }
    }
}

}  // namespace

void RegisterFrameClass() {
    RegisterClass(WC_FRAME, FrameProc, CS_FRAME, 8);
}

void SetFrameResourceHooks(const FrameResourceHooks& hooks) {
    std::lock_guard guard(hooksLock);
    frameHooks = hooks;
}

FrameResourceHooks CurrentFrameResourceHooks() {
    std::lock_guard guard(hooksLock);
    return frameHooks;
}

}  // namespace pm

using namespace pm;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG styleClient, HMODULE hmod, ULONG idResources,
                        PHWND phwndClient) {
    ULONG flags = pflCreateFlags != nullptr ? *pflCreateFlags : 0;
    HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle != nullptr ? pszTitle : "",
                                 flStyle & ~WS_VISIBLE, 0, 0, 0, 0, NULLHANDLE, HWND_TOP,
                                 idResources, nullptr, nullptr);
    if (frame == NULLHANDLE) {
        return NULLHANDLE;
    }
    {
        WmLock lock(Wm().lock);
        if (Window* window = FindWindowLocked(frame)) {
            window->frameFlags = flags;
        }
    }
    LoadFrameResources(frame, flags, hmod, idResources);
    HWND client = NULLHANDLE;
    if (pszClientClass != nullptr && *pszClientClass != '\0') {
        client = WinCreateWindow(frame, pszClientClass, nullptr, styleClient | WS_VISIBLE, 0, 0, 0,
                                 0, frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
        if (client == NULLHANDLE) {
            WinDestroyWindow(frame);
            return NULLHANDLE;
        }
    }
    if (phwndClient != nullptr) {
        *phwndClient = client;
    }
    if ((flags & FCF_SHELLPOSITION) != 0) {
        PlaceByShell(frame);
    }
    FormatFrame(frame);
    if ((flStyle & WS_VISIBLE) != 0) {
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    }
    return frame;
}

BOOL WinSetMultWindowPos(HAB, PSWP pswp, ULONG cswp) {
    if (pswp == nullptr) {
        return FALSE;
    }
    for (ULONG i = 0; i < cswp; ++i) {
        const SWP& swp = pswp[i];
        WinSetWindowPos(swp.hwnd, swp.hwndInsertBehind, swp.x, swp.y, swp.cx, swp.cy, swp.fl);
    }
    return TRUE;
}
