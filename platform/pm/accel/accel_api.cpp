// The accelerator calls, and the translation every WM_CHAR goes through before
// WinGetMsg returns it: the tables of the focus window's frames, inner first,
// then the queue's own table, then the system's keys.
#include "accel_resource.h"
#include "accel_table.h"
#include "accel_translation.h"

#include "pm/message_queue.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>

namespace pm {
namespace {

// Frames of any thread set their tables; the translation of each queue reads them.
std::mutex frameTablesLock;
std::map<HWND, HACCEL>& FrameTables() {
    static std::map<HWND, HACCEL> tables;
    return tables;
}

// The table set with no frame belongs to the calling thread's queue.
thread_local HACCEL queueTable = NULLHANDLE;

HACCEL FrameTable(HWND hwnd) {
    std::lock_guard lock(frameTablesLock);
    auto found = FrameTables().find(hwnd);
    return found == FrameTables().end() ? NULLHANDLE : found->second;
}

bool IsMenuWindow(HWND hwnd) {
    char className[8] = {};
    WinQueryClassName(hwnd, sizeof className, className);
    return std::strcmp(className, WC_MENU) == 0;
}

// A command whose menu item is disabled does nothing, as choosing the item
// would not.
bool IsDisabledMenuCommand(HWND hwndFrame, USHORT cmd) {
    HWND menu = WinWindowFromID(hwndFrame, FID_MENU);
    if (menu == NULLHANDLE) {
        return false;
    }
    MENUITEM item{};
    if (!WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(cmd, TRUE), MPFROMP(&item))) {
        return false;
    }
    return !WinSendMsg(menu, MM_ISITEMVALID, MPFROM2SHORT(cmd, TRUE), MPVOID);
}

// Commands go to the frame's client, which is where PM programs handle them;
// system commands stay with the frame.
HWND TargetOf(HWND hwnd, ULONG msg) {
    if (msg == WM_SYSCOMMAND) {
        return hwnd;
    }
    HWND client = WinWindowFromID(hwnd, FID_CLIENT);
    return client != NULLHANDLE ? client : hwnd;
}

// Alt with the mnemonic of a menu bar item goes to the bar, which opens it.
BOOL TranslateMenuMnemonic(HWND topLevel, const KeyStroke& key, PQMSG pqmsg) {
    if ((key.flags & (KC_ALT | KC_CTRL | KC_KEYUP)) != KC_ALT || key.character == 0) {
        return FALSE;
    }
    HWND menu = WinWindowFromID(topLevel, FID_MENU);
    if (menu == NULLHANDLE || !WinIsWindowVisible(menu) ||
        !WinSendMsg(menu, WM_MATCHMNEMONIC, MPFROMSHORT(key.character), MPVOID)) {
        return FALSE;
    }
    pqmsg->hwnd = menu;
    return TRUE;
}

// The system's own keys, after the program's tables: F10 and Alt pressed
// alone put the frame's menu bar into menu mode, Alt with a mnemonic opens
// that menu, Alt+F4 closes the frame.
BOOL TranslateSystemKeys(HWND topLevel, PQMSG pqmsg) {
    KeyStroke key = KeyStroke::FromCharMessage(pqmsg->mp1, pqmsg->mp2);
    if (!(key.flags & KC_VIRTUALKEY)) {
        return TranslateMenuMnemonic(topLevel, key, pqmsg);
    }
    USHORT modifiers = key.flags & (KC_SHIFT | KC_CTRL | KC_ALT);
    bool pressed = !(key.flags & KC_KEYUP);
    bool menuKey = (pressed && key.virtualKey == VK_F10 && modifiers == 0) ||
                   (!pressed && key.virtualKey == VK_ALT && (key.flags & KC_LONEKEY));
    if (menuKey) {
        HWND menu = WinWindowFromID(topLevel, FID_MENU);
        if (menu == NULLHANDLE || !WinIsWindowVisible(menu)) {
            return FALSE;
        }
        *pqmsg = QMSG{
            menu, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), MPVOID, pqmsg->time, pqmsg->ptl, 0};
        return TRUE;
    }
    if (pressed && key.virtualKey == VK_F4 && modifiers == KC_ALT) {
        *pqmsg = QMSG{topLevel,
                      WM_SYSCOMMAND,
                      MPFROMSHORT(SC_CLOSE),
                      MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE),
                      pqmsg->time,
                      pqmsg->ptl,
                      0};
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateForQueue(HAB hab, PQMSG pqmsg) {
    if (pqmsg->msg != WM_CHAR || IsMenuWindow(pqmsg->hwnd)) {
        return FALSE;
    }
    HWND topLevel = pqmsg->hwnd;
    for (HWND window = pqmsg->hwnd;
         window != NULLHANDLE && window != HWND_DESKTOP && window != HWND_OBJECT;
         window = WinQueryWindow(window, QW_PARENT)) {
        topLevel = window;
        HACCEL table = FrameTable(window);
        if (table != NULLHANDLE && WinTranslateAccel(hab, window, table, pqmsg)) {
            return TRUE;
        }
    }
    if (queueTable != NULLHANDLE && WinTranslateAccel(hab, topLevel, queueTable, pqmsg)) {
        return TRUE;
    }
    return TranslateSystemKeys(topLevel, pqmsg);
}

}  // namespace

void InstallAccelTranslation() {
    static std::once_flag installed;
    std::call_once(installed, [] { SetTranslateAccelHook(TranslateForQueue); });
}

}  // namespace pm

using namespace pm;

HACCEL WinLoadAccelTable(HAB, HMODULE hmod, ULONG idAccelTable) {
    std::optional<std::vector<ACCEL>> entries = FindAccelResource(hmod, idAccelTable);
    return entries ? CreateAccelHandle(std::move(*entries)) : NULLHANDLE;
}

HACCEL WinCreateAccelTable(HAB, PACCELTABLE pAccelTable) {
    if (!pAccelTable) {
        return NULLHANDLE;
    }
    return CreateAccelHandle(
        std::vector<ACCEL>(pAccelTable->aaccel, pAccelTable->aaccel + pAccelTable->cAccel));
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
    return DestroyAccelHandle(haccel) ? TRUE : FALSE;
}

ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax) {
    std::optional<std::vector<ACCEL>> entries = AccelEntries(haccel);
    if (!entries) {
        return 0;
    }
    ULONG size = static_cast<ULONG>(offsetof(ACCELTABLE, aaccel) + entries->size() * sizeof(ACCEL));
    if (pAccelTable) {
        if (cbCopyMax < offsetof(ACCELTABLE, aaccel)) {
            return 0;
        }
        ULONG fits = (cbCopyMax - offsetof(ACCELTABLE, aaccel)) / sizeof(ACCEL);
        ULONG count = std::min<ULONG>(fits, static_cast<ULONG>(entries->size()));
        pAccelTable->cAccel = static_cast<USHORT>(count);
        pAccelTable->codepage = 850;
        std::memcpy(pAccelTable->aaccel, entries->data(), count * sizeof(ACCEL));
        return static_cast<ULONG>(offsetof(ACCELTABLE, aaccel) + count * sizeof(ACCEL));
    }
    return size;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
    if (haccel != NULLHANDLE && !AccelEntries(haccel)) {
        return FALSE;
    }
    InstallAccelTranslation();
    if (hwndFrame == NULLHANDLE) {
        queueTable = haccel;
        return TRUE;
    }
    if (!WinIsWindow(NULLHANDLE, hwndFrame)) {
        return FALSE;
    }
    std::lock_guard lock(frameTablesLock);
    if (haccel == NULLHANDLE) {
        FrameTables().erase(hwndFrame);
    } else {
        FrameTables()[hwndFrame] = haccel;
    }
    return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
    return hwndFrame == NULLHANDLE ? queueTable : FrameTable(hwndFrame);
}

BOOL WinTranslateAccel(HAB, HWND hwnd, HACCEL haccel, PQMSG pqmsg) {
    if (!pqmsg || pqmsg->msg != WM_CHAR) {
        return FALSE;
    }
    std::optional<std::vector<ACCEL>> entries = AccelEntries(haccel);
    if (!entries) {
        return FALSE;
    }
    std::optional<AccelMatch> match =
        MatchAccelerator(*entries, KeyStroke::FromCharMessage(pqmsg->mp1, pqmsg->mp2));
    if (!match) {
        return FALSE;
    }
    if (match->msg == WM_COMMAND && IsDisabledMenuCommand(hwnd, match->cmd)) {
        pqmsg->msg = WM_NULL;
        return TRUE;
    }
    pqmsg->hwnd = TargetOf(hwnd, match->msg);
    pqmsg->msg = match->msg;
    pqmsg->mp1 = MPFROMSHORT(match->cmd);
    pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return TRUE;
}
