// Making a dialog from a template (a resource or one in memory): the frame, the controls in
// template order, the dialog procedure in place of the frame's, its position (centred on the owner
// unless the procedure moves it) and WM_INITDLG.
#include <algorithm>
#include <memory>
#include <string>

#include <os2.h>

#include "pm/controls/standard/dialog_trace.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm/dialog/dialog_default_button.h"
#include "pm/dialog/dialog_registry.h"
#include "pm/dialog/dialog_resource.h"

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

void ApplyFont(HWND hwnd, const std::string& font) {
    if (!font.empty()) {
        WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                        const_cast<char*>(font.c_str()));
    }
}

// Controls are made bottom-most one after another, so Z order is template
// order, which is also the Tab order.
bool CreateControls(HWND hwnd, const DialogTemplate& dialog) {
    for (const DialogItemTemplate& item : dialog.items) {
        HWND created = WinCreateWindow(hwnd, item.windowClass.c_str(), item.text.c_str(),
                                       item.style, item.x, item.y, item.cx, item.cy, hwnd,
                                       HWND_BOTTOM, item.id, item.controlData, nullptr);
        if (created == NULLHANDLE) {
            return false;
        }
    }
    return true;
}

HWND CreateFrame(HWND hwndParent, ULONG idDlg, const DialogTemplate& dialog) {
    ULONG flags = dialog.frameFlags;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(hwndParent, (dialog.style & ~WS_VISIBLE) | FS_DLGBORDER, &flags,
                                    nullptr, dialog.title.c_str(), 0, NULLHANDLE, 0, &client);
    if (frame != NULLHANDLE) {
        WinSetWindowUShort(frame, QWS_ID, static_cast<USHORT>(idDlg));
    }
    return frame;
}

HWND CreateDialog(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, ULONG idDlg,
                  const DialogTemplate& dialog, PVOID pCreateParams) {
    if (pfnDlgProc == nullptr) {
        return NULLHANDLE;
    }
    controls::RegisterStandardControls();
    if (hwndParent == NULLHANDLE) {
        hwndParent = HWND_DESKTOP;
    }
    if (hwndOwner == HWND_DESKTOP) {
        hwndOwner = NULLHANDLE;  // "owned by the desktop" means owned by nobody
    }
    HWND hwnd = CreateFrame(hwndParent, idDlg, dialog);
    if (hwnd == NULLHANDLE) {
        return NULLHANDLE;
    }
    WinSetOwner(hwnd, hwndOwner);
    ApplyFont(hwnd, dialog.font);
    POINTL at = StartPosition(hwndParent, hwndOwner, dialog.cx, dialog.cy);
    WinSetWindowPos(hwnd, NULLHANDLE, at.x, at.y, dialog.cx, dialog.cy, SWP_MOVE | SWP_SIZE);
    if (!CreateControls(hwnd, dialog)) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    PFNWP frameProc = WinSubclassWindow(hwnd, pfnDlgProc);
    AddDialog(DialogRecord{hwnd, idDlg, frameProc, StyledDefaultButton(hwnd)});
    controls::DialogTrace(hwnd, "dialog made from template", idDlg);

    HWND focus = WinEnumDlgItem(hwnd, NULLHANDLE, EDI_FIRSTTABITEM);
    bool procSetFocus =
        LONGFROMMR(WinSendMsg(hwnd, WM_INITDLG, MPFROMHWND(focus), pCreateParams)) != 0;
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return NULLHANDLE;
    }
    if (dialog.style & WS_VISIBLE) {
        WinShowWindow(hwnd, TRUE);
    }
    // A dialog inside another window (a notebook page) leaves the focus alone.
    if (!procSetFocus && focus != NULLHANDLE && hwndParent == HWND_DESKTOP) {
        WinSetFocus(HWND_DESKTOP, focus);
    }
    MarkReady(hwnd);
    return hwnd;
}

DialogTemplate FromMemoryTemplate(const DLGTEMPLATE& memory) {
    DialogTemplate dialog;
    dialog.title = memory.pszTitle != nullptr ? memory.pszTitle : "";
    dialog.cx = memory.cx;
    dialog.cy = memory.cy;
    dialog.style = memory.flStyle;
    dialog.frameFlags = memory.flCreateFlags;
    dialog.font = memory.pszFont != nullptr ? memory.pszFont : "";
    for (ULONG i = 0; i < memory.cControls; ++i) {
        const DLGCONTROL& control = memory.pControls[i];
        dialog.items.push_back(DialogItemTemplate{
            control.pszClass != nullptr ? control.pszClass : "", control.id,
            control.pszText != nullptr ? control.pszText : "", control.x, control.y, control.cx,
            control.cy, control.flStyle, control.pCtlData});
    }
    return dialog;
}

}  // namespace

}  // namespace pm::dialog

using namespace pm;
using namespace pm::dialog;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
    std::shared_ptr<const DialogTemplate> dialog = FindDialogResource(hmod, idDlg);
    if (dialog == nullptr) {
        return NULLHANDLE;
    }
    return CreateDialog(hwndParent, hwndOwner, pfnDlgProc, idDlg, *dialog, pCreateParams);
}

HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                  PVOID pCreateParams) {
    if (pdlgt == nullptr || (pdlgt->cControls > 0 && pdlgt->pControls == nullptr)) {
        return NULLHANDLE;
    }
    return CreateDialog(hwndParent, hwndOwner, pfnDlgProc, pdlgt->idDlg, FromMemoryTemplate(*pdlgt),
                        pCreateParams);
}
