#include "pm/controls/control_pointer.h"

namespace pm {

void SetControlPointer(HWND control) {
    HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
    HPOINTER pointer = arrow;
    HWND owner = WinQueryWindow(control, QW_OWNER);
    if (owner != NULLHANDLE) {
        ULONG id = WinQueryWindowUShort(control, QWS_ID);
        MRESULT answer = WinSendMsg(owner, WM_CONTROLPOINTER, MPFROMSHORT(static_cast<USHORT>(id)),
                                    MPFROMLONG(static_cast<ULONG>(arrow)));
        if (answer != nullptr) {
            pointer = static_cast<HPOINTER>(reinterpret_cast<std::uintptr_t>(answer));
        }
    }
    WinSetPointer(HWND_DESKTOP, pointer);
}

}  // namespace pm
