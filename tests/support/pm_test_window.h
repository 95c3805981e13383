// A PM thread for window tests without a display: anchor block, queue, and a
// plain top-level owner window to put controls in; plus key and mouse
// messages as the input layer delivers them. Header-only.
#pragma once

#include <os2.h>

namespace testsupport {

inline MRESULT PlainOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class PmTestThread {
  public:
    PmTestThread() : hab_(WinInitialize(0)), hmq_(WinCreateMsgQueue(hab_, 0)) {
        WinRegisterClass(hab_, "TestOwner", PlainOwnerProc, CS_CLIPCHILDREN, 8);
        owner_ = WinCreateWindow(HWND_DESKTOP, "TestOwner", "", WS_VISIBLE, 0, 0, 400, 300,
                                 NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        // Active from the start, so that focus changes in a test do not
        // activate it in the middle of a message sequence.
        WinSetActiveWindow(HWND_DESKTOP, owner_);
        WinSetFocus(HWND_DESKTOP, NULLHANDLE);
    }
    ~PmTestThread() {
        WinDestroyWindow(owner_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    PmTestThread(const PmTestThread&) = delete;
    PmTestThread& operator=(const PmTestThread&) = delete;

    HAB hab() const { return hab_; }
    HWND owner() const { return owner_; }

    // Dispatches what is queued for this thread, without waiting.
    void Pump() const {
        QMSG qmsg;
        while (WinPeekMsg(hab_, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(hab_, &qmsg);
        }
    }

  private:
    HAB hab_;
    HMQ hmq_;
    HWND owner_ = NULLHANDLE;
};

// WM_CHAR for a character key (down).
inline MRESULT TypeChar(HWND hwnd, char c, USHORT extraFlags = 0) {
    return WinSendMsg(hwnd, WM_CHAR, MPFROMSH2CH(KC_CHAR | extraFlags, 1, 0),
                      MPFROM2SHORT(static_cast<unsigned char>(c), 0));
}

inline void TypeText(HWND hwnd, const char* text) {
    for (; *text != '\0'; ++text) {
        TypeChar(hwnd, *text);
    }
}

// WM_CHAR for a virtual key, down or (with KC_KEYUP) up.
inline MRESULT PressKey(HWND hwnd, USHORT virtualKey, USHORT extraFlags = 0) {
    return WinSendMsg(hwnd, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY | extraFlags, 1, 0),
                      MPFROM2SHORT(0, virtualKey));
}

inline MRESULT Mouse(HWND hwnd, ULONG msg, LONG x, LONG y) {
    return WinSendMsg(hwnd, msg, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)),
                      MPFROM2SHORT(0, 0));
}

}  // namespace testsupport
