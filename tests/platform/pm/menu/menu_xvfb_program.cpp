// A PM program for the menu test on a real X server: a frame with a menu bar
// whose File menu holds a cascade, and a second frame. With real pointer input
// (xdotool) it opens the drop-down and the cascade and chooses an item, which
// must reach the client with menu mode intact until then; it opens the
// drop-down again and gives the X input focus to the other frame, as a window
// manager does, then to no window of the program, each of which must end menu
// mode without a choice. Exits 0 when all went so, else with the number of the
// step that failed (see kSteps).
#include <os2.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/host_window.h"
#include "display/program_entry.h"
#include "display/qt_driver.h"
#include "pm/frame_hooks.h"
#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"
#include "xvfb_server.h"

namespace {

constexpr ULONG kMenuId = 1000;
constexpr USHORT kPrinterId = 131;
constexpr std::size_t kCopyPosition = 0;
constexpr std::size_t kSendToPosition = 1;
constexpr std::size_t kPrinterPosition = 0;
constexpr ULONG kStepTimer = 1;
constexpr ULONG kGiveUpTimer = 2;
constexpr ULONG kStepMs = 20;
constexpr ULONG kGiveUpMs = 45000;  // well inside the test's limit for the program
constexpr std::chrono::milliseconds kXdotoolLimit{10000};

struct ProgramState {
    HWND frame = NULLHANDLE;
    HWND otherFrame = NULLHANDLE;
    PFNWP frameProc = nullptr;
    std::size_t step = 0;
    bool failed = false;
    int menuEnds = 0;
    int menuEndsBeforeChoice = -1;
    std::vector<USHORT> commands;
    bool dropDownActivated = false;  // for the log: whether X activated a drop-down
    xcb_connection_t* x = nullptr;
};
ProgramState program;

pm::MenuWindowState& Bar() {
    return *pm::MenuStateOf(WinWindowFromID(program.frame, FID_MENU));
}

std::size_t OpenPanes() {
    return Bar().tracker ? Bar().panes.size() : 0;
}

POINTL ItemOnScreen(HWND menuWindow, std::size_t position) {
    RECTL item = pm::LayoutOfWindow(*pm::MenuStateOf(menuWindow)).items.at(position);
    POINTL centre{(item.xLeft + item.xRight) / 2, (item.yBottom + item.yTop) / 2};
    WinMapWindowPoints(menuWindow, HWND_DESKTOP, &centre, 1);
    return centre;
}

xcb_window_t XWindowOf(HWND hwnd) {
    auto* driver = dynamic_cast<display::QtDisplayDriver*>(pm::CurrentDisplayDriver());
    xcb_window_t id = XCB_NONE;
    driver->OnDisplayThread(
        [&] {
            if (display::HostWindow* window = driver->Find(hwnd)) {
                id = static_cast<xcb_window_t>(window->winId());
            }
        },
        display::QtDisplayDriver::Wait::kYes);
    return id;
}

bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/usr/bin/xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::RunProgram(argv, {}, kXdotoolLimit) == 0;
}

bool PointAt(POINTL onScreen) {
    LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    return Xdotool(
        {"mousemove", std::to_string(onScreen.x), std::to_string(screenHeight - 1 - onScreen.y)});
}

// What the X server itself says, so that a window Qt has asked for but the
// server has not mapped or focused yet does not count.
bool ServerShowsUnderPointer(HWND hwnd) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(program.x)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(program.x, xcb_query_pointer(program.x, screen->root), nullptr);
    bool shows = reply != nullptr && reply->child != XCB_NONE && reply->child == XWindowOf(hwnd);
    free(reply);
    return shows;
}

bool ServerFocusIs(xcb_window_t window) {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(program.x, xcb_get_input_focus(program.x), nullptr);
    bool is = reply != nullptr && reply->focus == window;
    free(reply);
    return is;
}

// As a window manager does when the user picks another window.
void GiveXFocusTo(xcb_window_t window) {
    xcb_set_input_focus(program.x, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(program.x);
}

bool ClickWhereServerShows(HWND hwnd) {
    return ServerShowsUnderPointer(hwnd) && Xdotool({"click", "1"});
}

// The steps of the walk. Each returns true once done; the next runs on the
// next tick. A step that finds a fault sets program.failed.
bool FrameActiveOnServer() {
    return WinQueryActiveWindow(HWND_DESKTOP) == program.frame &&
           ServerFocusIs(XWindowOf(program.frame));
}
bool PointAtFile() {
    return PointAt(ItemOnScreen(WinWindowFromID(program.frame, FID_MENU), 0));
}
bool ClickFile() {
    return ClickWhereServerShows(program.frame);
}
bool PointAtSendTo() {
    return OpenPanes() == 1 && PointAt(ItemOnScreen(Bar().panes[0], kSendToPosition));
}
bool PointAtCopy() {
    return OpenPanes() == 1 && PointAt(ItemOnScreen(Bar().panes[0], kCopyPosition));
}
bool ClickSendTo() {
    return OpenPanes() >= 1 && ClickWhereServerShows(Bar().panes[0]);
}
bool PointAtPrinter() {
    return OpenPanes() == 2 && PointAt(ItemOnScreen(Bar().panes[1], kPrinterPosition));
}
bool ClickPrinter() {
    program.menuEndsBeforeChoice = program.menuEnds;
    return OpenPanes() == 2 && ClickWhereServerShows(Bar().panes[1]);
}
bool PrinterChosen() {
    if (program.commands.empty()) {
        return false;
    }
    program.failed = program.commands != std::vector<USHORT>{kPrinterId} ||
                     program.menuEndsBeforeChoice != 0 || program.menuEnds != 1;
    return true;
}
bool GiveXFocusToOtherFrame() {
    if (OpenPanes() != 1 || !ServerShowsUnderPointer(Bar().panes[0])) {
        return false;
    }
    GiveXFocusTo(XWindowOf(program.otherFrame));
    return true;
}
bool MenuEndedForOtherFrame() {
    if (Bar().tracker) {
        return false;
    }
    program.failed = program.menuEnds != 2 || program.commands.size() != 1 ||
                     !Bar().panes.empty() ||
                     WinQueryActiveWindow(HWND_DESKTOP) != program.otherFrame;
    return true;
}
bool ActivateFrame() {
    return WinSetActiveWindow(HWND_DESKTOP, program.frame);
}
// The root window stands for another program's window.
bool GiveXFocusToNoWindowOfOurs() {
    if (OpenPanes() != 1 || !ServerShowsUnderPointer(Bar().panes[0])) {
        return false;
    }
    GiveXFocusTo(xcb_setup_roots_iterator(xcb_get_setup(program.x)).data->root);
    return true;
}
bool MenuEndedForAnotherProgram() {
    if (Bar().tracker) {
        return false;
    }
    program.failed = program.menuEnds != 3 || program.commands.size() != 1 ||
                     WinQueryActiveWindow(HWND_DESKTOP) != NULLHANDLE ||
                     WinQueryFocus(HWND_DESKTOP) != NULLHANDLE;
    return true;
}

// The program's exit status is the number of the step that failed or was
// still waiting when the program gave up (counted from 1), or 0.
constexpr bool (*kSteps[])() = {
    // A drop-down and its cascade, opened and chosen from with the pointer.
    FrameActiveOnServer, PointAtFile, ClickFile, PointAtSendTo, ClickSendTo, PointAtPrinter,
    ClickPrinter, PrinterChosen,
    // Another frame gets the X input focus while the drop-down is open.
    PointAtFile, ClickFile, PointAtCopy, GiveXFocusToOtherFrame, MenuEndedForOtherFrame,
    // Another program gets it.
    ActivateFrame, FrameActiveOnServer, PointAtFile, ClickFile, PointAtCopy,
    GiveXFocusToNoWindowOfOurs, MenuEndedForAnotherProgram};
constexpr std::size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

void Advance(HWND client) {
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    for (HWND pane : Bar().panes) {
        program.dropDownActivated = program.dropDownActivated || active == pane;
    }
    if (program.step < kStepCount && kSteps[program.step]()) {
        if (program.failed) {
            WinPostMsg(client, WM_QUIT, nullptr, nullptr);
            return;
        }
        ++program.step;
    }
    if (program.step == kStepCount) {
        WinPostMsg(client, WM_QUIT, nullptr, nullptr);
    }
}

int ExitStatus() {
    return program.step == kStepCount ? 0 : static_cast<int>(program.step + 1);
}

MRESULT EXPENTRY FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_MENUEND) {
        ++program.menuEnds;
    }
    return program.frameProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_TIMER:
            if (SHORT1FROMMP(mp1) == kGiveUpTimer) {
                WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
            } else {
                Advance(hwnd);
            }
            return nullptr;
        case WM_COMMAND:
            program.commands.push_back(SHORT1FROMMP(mp1));
            return nullptr;
        case WM_PAINT: {
            RECTL rect;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
            WinFillRect(hps, &rect, SYSCLR_WINDOW);
            WinEndPaint(hps);
            return nullptr;
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

HWND MakeFrame(const char* title, ULONG flags, LONG x, LONG y, HWND* client) {
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "MenuXvfbClient", title, 0, NULLHANDLE,
                                    kMenuId, client);
    WinSetWindowPos(frame, HWND_TOP, x, y, 360, 220, SWP_MOVE | SWP_SIZE);
    return frame;
}

int Program(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    program.x = xcb_connect(nullptr, nullptr);
    pm::RegisterMenuResource(
        NULLHANDLE, kMenuId,
        pm::MenuTemplate{{pm::Submenu(100, "~File",
                                      {pm::MenuItem(110, "~Copy"),
                                       pm::Submenu(120, "~Send to",
                                                   {pm::MenuItem(kPrinterId, "~Printer"),
                                                    pm::MenuItem(132, "~Drive")})}),
                          pm::Submenu(200, "~View", {pm::MenuItem(201, "~Icons")})}});
    pm::FrameResourceHooks hooks;
    hooks.loadMenu = WinLoadMenu;
    pm::SetFrameResourceHooks(hooks);
    WinRegisterClass(hab, "MenuXvfbClient", ClientProc, CS_SIZEREDRAW, 0);
    HWND otherClient = NULLHANDLE;
    HWND client = NULLHANDLE;
    program.otherFrame =
        MakeFrame("Brevanto other window", FCF_TITLEBAR | FCF_SIZEBORDER, 560, 80, &otherClient);
    program.frame =
        MakeFrame("Brevanto menu test", FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MENU, 60, 380, &client);
    program.frameProc = WinSubclassWindow(program.frame, FrameProc);
    WinShowWindow(program.otherFrame, TRUE);
    WinShowWindow(program.frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, program.frame);
    WinStartTimer(hab, client, kStepTimer, kStepMs);
    WinStartTimer(hab, client, kGiveUpTimer, kGiveUpMs);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
    std::fprintf(stderr, "menu on X: exit status %d, a drop-down's window was %sactivated\n",
                 ExitStatus(), program.dropDownActivated ? "" : "never ");
    WinDestroyWindow(program.frame);
    WinDestroyWindow(program.otherFrame);
    xcb_disconnect(program.x);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return ExitStatus();
}

}  // namespace

int main(int argc, char** argv) {
    return display::PmRunProgram(argc, argv, Program);
}
