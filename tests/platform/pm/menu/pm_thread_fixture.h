// A PM thread for menu and accelerator tests: the test's own thread gets an
// anchor block and a queue, and an owner window that records what menus and
// accelerators send it.
#pragma once

#include <gtest/gtest.h>

#include <os2.h>

#include <vector>

namespace pm::menutest {

struct Received {
    HWND hwnd;
    ULONG msg;
    USHORT mp1Low;
    USHORT mp2Low;

    bool operator==(const Received&) const = default;
};

inline std::vector<Received> received;

inline MRESULT EXPENTRY RecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_COMMAND:
        case WM_SYSCOMMAND:
            received.push_back({hwnd, msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)});
            return MRFROMLONG(0);
        case WM_CLOSE:
        case WM_INITMENU:
        case WM_MENUEND:  // mp2 is the menu window
            received.push_back({hwnd, msg, SHORT1FROMMP(mp1), 0});
            return MRFROMLONG(0);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class PmThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "MenuTestWindow", RecordingProc, 0, 8);
        received.clear();
    }
    void TearDown() override {
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            WinDestroyWindow(*it);
        }
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        received.clear();
    }

    HWND MakeWindow(HWND parent, ULONG id, LONG cx = 400, LONG cy = 300) {
        HWND hwnd = WinCreateWindow(parent, "MenuTestWindow", "", WS_VISIBLE, 0, 0, cx, cy,
                                    NULLHANDLE, HWND_TOP, id, nullptr, nullptr);
        windows_.push_back(hwnd);
        return hwnd;
    }

    // Dispatches everything queued; what menus post is already there.
    void Pump() {
        QMSG qmsg;
        while (WinPeekMsg(hab_, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(hab_, &qmsg);
        }
    }

    std::vector<Received> Commands() const {
        std::vector<Received> commands;
        for (const Received& r : received) {
            if (r.msg == WM_COMMAND || r.msg == WM_SYSCOMMAND || r.msg == WM_CLOSE) {
                commands.push_back(r);
            }
        }
        return commands;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    std::vector<HWND> windows_;
};

inline MPARAM KeyFlags(USHORT flags) {
    return MPFROMSH2CH(flags, 1, 0);
}
inline MPARAM VirtualKey(USHORT vk) {
    return MPFROM2SHORT(0, vk);
}
inline MPARAM Character(USHORT ch) {
    return MPFROM2SHORT(ch, 0);
}

}  // namespace pm::menutest
