// DrgSendTransferMsg: the rendering conversation between target and source.
#include <os2.h>

MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinSendMsg(hwnd, msg, mp1, mp2);
}
