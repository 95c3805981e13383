// Reaching a dialog's controls by id: messages, texts, numbers, enabling,
// check states, and the keyboard order (WinEnumDlgItem).
#include <charconv>
#include <string>
#include <vector>

#include <os2.h>

#include "pm/dialog/dialog_keyboard.h"

using namespace pm::dialog;

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != NULLHANDLE ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != NULLHANDLE ? WinSetWindowText(item, pszText) : FALSE;
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE) {
        if (pszText != nullptr && lMaxText > 0) {
            pszText[0] = '\0';
        }
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}

LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item != NULLHANDLE ? WinQueryWindowTextLength(item) : 0;
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
    std::string text =
        fSigned ? std::to_string(static_cast<SHORT>(usValue)) : std::to_string(usValue);
    return WinSetDlgItemText(hwndDlg, idItem, text.c_str());
}

BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (item == NULLHANDLE || pResult == nullptr) {
        return FALSE;
    }
    char text[16] = {};
    LONG length = WinQueryWindowText(item, sizeof text, text);
    const char* begin = text;
    while (*begin == ' ') {
        ++begin;
    }
    long value = 0;
    auto [end, error] = std::from_chars(begin, text + length, value);
    bool inRange = fSigned ? (value >= -32768 && value <= 32767) : (value >= 0 && value <= 65535);
    if (error != std::errc() || end != text + length || !inRange) {
        return FALSE;
    }
    *pResult = static_cast<SHORT>(value);
    return TRUE;
}

HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code) {
    DialogItems snapshot = SnapshotItems(hwndDlg);
    std::optional<size_t> from;
    for (size_t i = 0; i < snapshot.windows.size(); ++i) {
        if (snapshot.windows[i] == hwnd) {
            from = i;
        }
    }
    std::optional<size_t> found = EnumDlgItem(snapshot.items, from, code);
    return found ? snapshot.windows[*found] : NULLHANDLE;
}

BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable) {
    HWND item = WinWindowFromID(hwndDlg, id);
    return item != NULLHANDLE ? WinEnableWindow(item, fEnable) : FALSE;
}

BOOL WinCheckButton(HWND hwndDlg, ULONG id, USHORT usCheckState) {
    return LONGFROMMR(
        WinSendDlgItemMsg(hwndDlg, id, BM_SETCHECK, MPFROMSHORT(usCheckState), MPVOID));
}

USHORT WinQueryButtonCheckstate(HWND hwndDlg, ULONG id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hwndDlg, id, BM_QUERYCHECK, MPVOID, MPVOID));
}
