// Making a dialog from its template: the frame, the controls in template
// order, the dialog procedure in place of the frame's, its position (centred
// on the owner unless the procedure moves it) and WM_INITDLG.
#include <algorithm>
#include <cstring>

#include <os2.h>

#include "pm/controls/standard/standard_controls.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog {
namespace {

RECTL RectOnDesktop(HWND hwnd) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    WinMapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&rect), 2);
    return rect;
}

// A top-level dialog starts centred on its owner (or the screen), kept on
// the screen; a dialog inside another window starts at its origin.
POINTL StartPosition(HWND hwndParent, HWND hwndOwner, LONG cx, LONG cy) {
    if (hwndParent != HWND_DESKTOP) {
        return POINTL{0, 0};
    }
    RECTL around{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                 WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    if (hwndOwner != NULLHANDLE && WinIsWindow(NULLHANDLE, hwndOwner)) {
        around = RectOnDesktop(hwndOwner);
    }
    LONG x = (around.xLeft + around.xRight - cx) / 2;
    LONG y = (around.yBottom + around.yTop - cy) / 2;
    LONG screenCx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG screenCy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    if (screenCx > 0 && screenCy > 0) {
        x = std::max<LONG>(0, std::min(x, screenCx - cx));
        y = std::max<LONG>(0, std::min(y, screenCy - cy));
    }
    return POINTL{x, y};
}

void ApplyFont(HWND hwnd, PCSZ font) {
    if (font != nullptr && *font != '\0') {
        WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(font) + 1),
                        const_cast<char*>(font));
    }
}

// Controls are made bottom-most one after another, so Z order is template
// order, which is also the Tab order.
bool CreateControls(HWND hwnd, PDLGTEMPLATE pdlgt) {
    for (ULONG i = 0; i < pdlgt->cControls; ++i) {
        const DLGCONTROL& control = pdlgt->pControls[i];
        HWND created = WinCreateWindow(hwnd, control.pszClass, control.pszText, control.flStyle,
                                       control.x, control.y, control.cx, control.cy, hwnd,
                                       HWND_BOTTOM, control.id, control.pCtlData, nullptr);
        if (created == NULLHANDLE) {
            return false;
        }
    }
    return true;
}

HWND CreateFrame(HWND hwndParent, PDLGTEMPLATE pdlgt) {
    ULONG flags = pdlgt->flCreateFlags;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(hwndParent, (pdlgt->flStyle & ~WS_VISIBLE) | FS_DLGBORDER,
                                    &flags, nullptr, pdlgt->pszTitle, 0, NULLHANDLE, 0, &client);
    if (frame != NULLHANDLE) {
        WinSetWindowUShort(frame, QWS_ID, static_cast<USHORT>(pdlgt->idDlg));
    }
    return frame;
}

}  // namespace

}  // namespace pm::dialog

using namespace pm::dialog;

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                  PVOID pCreateParams) {
    if (pdlgt == nullptr || pfnDlgProc == nullptr) {
        return NULLHANDLE;
    }
    pm::controls::RegisterStandardControls();
    if (hwndParent == NULLHANDLE) {
        hwndParent = HWND_DESKTOP;
    }
    if (hwndOwner == HWND_DESKTOP) {
        hwndOwner = NULLHANDLE;  // "owned by the desktop" means owned by nobody
    }
    HWND hwnd = CreateFrame(hwndParent, pdlgt);
    if (hwnd == NULLHANDLE) {
        return NULLHANDLE;
    }
    WinSetOwner(hwnd, hwndOwner);
    ApplyFont(hwnd, pdlgt->pszFont);
    POINTL at = StartPosition(hwndParent, hwndOwner, pdlgt->cx, pdlgt->cy);
    WinSetWindowPos(hwnd, NULLHANDLE, at.x, at.y, pdlgt->cx, pdlgt->cy, SWP_MOVE | SWP_SIZE);
    if (!CreateControls(hwnd, pdlgt)) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    PFNWP frameProc = WinSubclassWindow(hwnd, pfnDlgProc);
    AddDialog(DialogRecord{hwnd, pdlgt->idDlg, frameProc});

    HWND focus = WinEnumDlgItem(hwnd, NULLHANDLE, EDI_FIRSTTABITEM);
    bool procSetFocus =
        LONGFROMMR(WinSendMsg(hwnd, WM_INITDLG, MPFROMHWND(focus), pCreateParams)) != 0;
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return NULLHANDLE;
    }
    if (pdlgt->flStyle & WS_VISIBLE) {
        WinShowWindow(hwnd, TRUE);
    }
    // A dialog inside another window (a notebook page) leaves the focus alone.
    if (!procSetFocus && focus != NULLHANDLE && hwndParent == HWND_DESKTOP) {
        WinSetFocus(HWND_DESKTOP, focus);
    }
    MarkReady(hwnd);
    return hwnd;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    return WinCreateDlg(hwndParent, hwndOwner, pfnDlgProc, WinQueryDlgTemplate(hmod, idDlg),
                        pCreateParams);
}
