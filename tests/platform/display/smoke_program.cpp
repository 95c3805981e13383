// A small PM program for the real-display smoke test: a frame with a menu bar,
// a static and a push button. It clicks the button through host input, waits
// for the WM_COMMAND, rings the bell, saves a screenshot (argv[1]) and exits
// 0; any failure or a stall exits non-zero.
#include <os2.h>

#include <string>

#include "display/host_test_input.h"
#include "display/program_entry.h"
#include "pm/frame_hooks.h"
#include "pm/menu/menu_resource.h"

namespace {

constexpr ULONG kResourceId = 1000;
constexpr ULONG kButtonId = 101;
constexpr ULONG kStaticId = 102;
constexpr ULONG kTimerClick = 1;
constexpr ULONG kTimerShoot = 2;
constexpr ULONG kTimerGiveUp = 3;
constexpr int kExitStalled = 2;
constexpr int kExitNoClick = 3;
constexpr int kExitNoScreenshot = 4;

std::string screenshotPath;
HWND frame = NULLHANDLE;
int exitCode = kExitStalled;

POINTL ButtonCentreInFrame(HWND button) {
    SWP swp{};
    WinQueryWindowPos(button, &swp);
    POINTL centre{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(button, frame, &centre, 1);
    return centre;
}

void OnTimer(HWND client, ULONG id) {
    WinStopTimer(NULLHANDLE, client, id);
    if (id == kTimerClick) {
        HWND button = WinWindowFromID(client, kButtonId);
        if (!display::SendHostClick(frame, ButtonCentreInFrame(button))) {
            exitCode = kExitNoClick;
            WinPostMsg(client, WM_QUIT, nullptr, nullptr);
        }
    } else if (id == kTimerShoot) {
        exitCode = display::GrabHostWindow(frame, screenshotPath) ? 0 : kExitNoScreenshot;
        WinPostMsg(client, WM_QUIT, nullptr, nullptr);
    } else {
        WinPostMsg(client, WM_QUIT, nullptr, nullptr);
    }
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_TIMER:
            OnTimer(hwnd, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kButtonId) {
                WinSetWindowText(WinWindowFromID(hwnd, kStaticId), "Button clicked");
                WinAlarm(HWND_DESKTOP, WA_NOTE);  // rings the X server's bell
                WinStartTimer(NULLHANDLE, hwnd, kTimerShoot, 300);
            }
            return nullptr;
        case WM_PAINT: {
            RECTL rect;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
            WinFillRect(hps, &rect, SYSCLR_DIALOGBACKGROUND);
            WinEndPaint(hps);
            return nullptr;
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

int Program(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    pm::RegisterMenuResource(
        NULLHANDLE, kResourceId,
        pm::MenuTemplate{{pm::MenuItem(1, "~File"), pm::MenuItem(2, "~Help")}});
    pm::FrameResourceHooks hooks;
    hooks.loadMenu = WinLoadMenu;
    pm::SetFrameResourceHooks(hooks);
    WinRegisterClass(hab, "SmokeClient", ClientProc, CS_SIZEREDRAW, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX;
    HWND client = NULLHANDLE;
    frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "SmokeClient", "Brevanto smoke test", 0,
                               NULLHANDLE, kResourceId, &client);
    WinSetWindowPos(frame, HWND_TOP, 100, 100, 360, 220, SWP_MOVE | SWP_SIZE);
    WinCreateWindow(client, WC_STATIC, "Waiting for a click", WS_VISIBLE | SS_TEXT | DT_VCENTER, 20,
                    120, 300, 24, client, HWND_TOP, kStaticId, nullptr, nullptr);
    WinCreateWindow(client, WC_BUTTON, "~Press me", WS_VISIBLE, 20, 40, 120, 36, client, HWND_TOP,
                    kButtonId, nullptr, nullptr);
    WinShowWindow(frame, TRUE);
    WinStartTimer(hab, client, kTimerClick, 500);
    WinStartTimer(hab, client, kTimerGiveUp, 20000);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    screenshotPath = argc > 1 ? argv[1] : "smoke.png";
    return display::PmRunProgram(argc, argv, Program);
}
