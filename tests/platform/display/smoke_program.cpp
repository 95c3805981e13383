// A small PM program for the real-display smoke test: a frame with a menu bar,
// a static and a push button. Once the X server shows the frame it clicks the
// button through host input, waits for the WM_COMMAND, rings the bell, has the
// host resize the frame as a window manager would, waits until the screen
// shows exactly what PM painted at the new size, saves a screenshot (argv[1])
// and exits 0; any failure or a stall exits non-zero. Each step waits for what
// it checks, so a slow (sanitizer) build or a loaded machine only takes longer.
#include <os2.h>

#include <string>

#include "display/host_test_input.h"
#include "display/program_entry.h"
#include "pm/frame_hooks.h"
#include "pm/menu/menu_resource.h"
#include "pm/test_hooks.h"

namespace {

constexpr ULONG kResourceId = 1000;
constexpr ULONG kButtonId = 101;
constexpr ULONG kStaticId = 102;
constexpr ULONG kTimerClick = 1;
constexpr ULONG kTimerCompareAgain = 2;
constexpr ULONG kTimerGiveUp = 3;
// How often a step looks again for what it waits for.
constexpr ULONG kPollMs = 50;
// Well inside the test's own limit for the program.
constexpr ULONG kGiveUpMs = 45000;
// Posted once the client has been laid out and painted at the host's size.
constexpr ULONG kMsgCompare = WM_USER + 1;
constexpr LONG kResizedWidth = 480;
constexpr LONG kResizedHeight = 300;
constexpr int kExitStalled = 2;
constexpr int kExitNoClick = 3;
constexpr int kExitNoScreenshot = 4;
constexpr int kExitScreenDiffers = 5;

std::string screenshotPath;
HWND frame = NULLHANDLE;
int exitCode = kExitStalled;
bool hostResized = false;

POINTL ButtonCentreInFrame(HWND button) {
    SWP swp{};
    WinQueryWindowPos(button, &swp);
    POINTL centre{swp.cx / 2, swp.cy / 2};
    WinMapWindowPoints(button, frame, &centre, 1);
    return centre;
}

// The click waits until the X server has mapped the frame.
void ClickOnceShown(HWND client) {
    if (!display::QueryHostWindow(frame).exposed) {
        return;
    }
    WinStopTimer(NULLHANDLE, client, kTimerClick);
    HWND button = WinWindowFromID(client, kButtonId);
    if (!display::SendHostClick(frame, ButtonCentreInFrame(button))) {
        exitCode = kExitNoClick;
        WinPostMsg(client, WM_QUIT, nullptr, nullptr);
    }
}

void OnTimer(HWND client, ULONG id) {
    if (id == kTimerClick) {
        ClickOnceShown(client);
    } else if (id == kTimerCompareAgain) {
        WinStopTimer(NULLHANDLE, client, id);
        WinPostMsg(client, kMsgCompare, nullptr, nullptr);
    } else {
        WinPostMsg(client, WM_QUIT, nullptr, nullptr);
    }
}

// The static spans the client, so its final size shows on the screen.
void OnSize(HWND client, LONG cx) {
    WinSetWindowPos(WinWindowFromID(client, kStaticId), NULLHANDLE, 20, 120, cx - 40, 24,
                    SWP_SIZE | SWP_MOVE);
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    if (hostResized && swp.cx == kResizedWidth && swp.cy == kResizedHeight) {
        WinUpdateWindow(frame);
        WinPostMsg(client, kMsgCompare, nullptr, nullptr);
    }
}

// What the screen shows of the frame against what PM painted into its store.
// The X server shows the new size and the presented pixels a moment after PM
// has painted them: until they agree, it looks again (the give-up timer ends
// a wait that never ends, with the last answer).
void CompareScreenWithStore(HWND client) {
    QImage shown = display::GrabHostScreen(frame).convertToFormat(QImage::Format_RGB32);
    QImage painted = pm::testhooks::Snapshot(frame).convertToFormat(QImage::Format_RGB32);
    if (shown.isNull() || !shown.save(QString::fromStdString(screenshotPath), "PNG")) {
        exitCode = kExitNoScreenshot;
    } else if (shown != painted) {
        exitCode = kExitScreenDiffers;
        WinStartTimer(NULLHANDLE, client, kTimerCompareAgain, kPollMs);
        return;
    } else {
        exitCode = 0;
    }
    WinPostMsg(client, WM_QUIT, nullptr, nullptr);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_TIMER:
            OnTimer(hwnd, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_SIZE:
            OnSize(hwnd, SHORT1FROMMP(mp2));
            return nullptr;
        case kMsgCompare:
            CompareScreenWithStore(hwnd);
            return nullptr;
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kButtonId) {
                WinSetWindowText(WinWindowFromID(hwnd, kStaticId), "Button clicked");
                WinAlarm(HWND_DESKTOP, WA_NOTE);  // rings the X server's bell
                hostResized = display::ResizeHostWindow(frame, kResizedWidth, kResizedHeight);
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
    WinStartTimer(hab, client, kTimerClick, kPollMs);
    WinStartTimer(hab, client, kTimerGiveUp, kGiveUpMs);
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
