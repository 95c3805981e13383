// A PM program for the menu test on a real X server: a frame with a menu bar
// whose File menu holds a cascade, and a second frame. With real pointer input
// (xdotool) it opens the drop-down and the cascade and chooses an item, which
// must reach the client with menu mode intact until then; it opens the
// drop-down again and gives the X input focus to the other frame, as a window
// manager does, which must end menu mode without a choice. Exits 0 when all
// went so, else with the number of the step that failed (see Step).
#include <os2.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <string>

#include "display/host_window.h"
#include "display/program_entry.h"
#include "display/qt_driver.h"
#include "pm/frame_hooks.h"
#include "pm/menu/menu_resource.h"
#include "pm/menu/menu_window.h"
#include "xvfb_server.h"

namespace {

constexpr ULONG kMenuId = 1000;
constexpr USHORT kFileId = 100;
constexpr USHORT kPrinterId = 131;
constexpr std::size_t kCopyPosition = 0;
constexpr std::size_t kSendToPosition = 1;
constexpr std::size_t kPrinterPosition = 0;
constexpr ULONG kStepTimer = 1;
constexpr ULONG kGiveUpTimer = 2;
constexpr ULONG kStepMs = 20;
constexpr ULONG kGiveUpMs = 30000;
constexpr std::chrono::milliseconds kXdotoolLimit{10000};

// Each step waits for what the last one brought about; the program's exit
// status is the step it was waiting in when it gave up or found a fault.
enum class Step {
    kPointAtFile = 10,
    kClickFile,
    kPointAtSendTo,
    kClickSendTo,
    kPointAtPrinter,
    kClickPrinter,
    kWaitForChoice,
    kPointAtFileAgain,
    kClickFileAgain,
    kPointAtDropDown,
    kActivateOtherFrame,
    kWaitForMenuEnd,
    kDone = 0,
};

struct ProgramState {
    HWND frame = NULLHANDLE;
    HWND otherFrame = NULLHANDLE;
    HWND client = NULLHANDLE;
    PFNWP frameProc = nullptr;
    Step step = Step::kPointAtFile;
    POINTL pointer{};  // where xdotool last put the pointer, PM screen coordinates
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

void PointAt(POINTL onScreen) {
    program.pointer = onScreen;
    LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    Xdotool(
        {"mousemove", std::to_string(onScreen.x), std::to_string(screenHeight - 1 - onScreen.y)});
}

// Whether the X server has the host window of `hwnd` under the pointer: asked
// of the server itself, so a window Qt has asked for but the server has not
// mapped yet does not count.
bool ServerShowsUnderPointer(HWND hwnd) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(program.x)).data;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(program.x, xcb_query_pointer(program.x, screen->root), nullptr);
    bool shows = reply != nullptr && reply->child != XCB_NONE && reply->child == XWindowOf(hwnd);
    free(reply);
    return shows;
}

// As a window manager does when the user picks another window.
void GiveXFocusTo(HWND hwnd) {
    xcb_set_input_focus(program.x, XCB_INPUT_FOCUS_POINTER_ROOT, XWindowOf(hwnd), XCB_CURRENT_TIME);
    xcb_flush(program.x);
}

void Finish(HWND client, Step result) {
    program.step = result;
    WinPostMsg(client, WM_QUIT, nullptr, nullptr);
}

std::size_t OpenPanes() {
    return Bar().tracker ? Bar().panes.size() : 0;
}

// One step of the walk; called every few milliseconds until the program ends.
void Advance(HWND client) {
    HWND active = WinQueryActiveWindow(HWND_DESKTOP);
    for (HWND pane : Bar().panes) {
        program.dropDownActivated = program.dropDownActivated || active == pane;
    }
    HWND bar = WinWindowFromID(program.frame, FID_MENU);
    switch (program.step) {
        case Step::kPointAtFile:
        case Step::kPointAtFileAgain:
            if (active == program.frame) {
                PointAt(ItemOnScreen(bar, 0));
                program.step =
                    program.step == Step::kPointAtFile ? Step::kClickFile : Step::kClickFileAgain;
            }
            return;
        case Step::kClickFile:
        case Step::kClickFileAgain:
            if (ServerShowsUnderPointer(program.frame)) {
                Xdotool({"click", "1"});
                program.step = program.step == Step::kClickFile ? Step::kPointAtSendTo
                                                                : Step::kPointAtDropDown;
            }
            return;
        case Step::kPointAtSendTo:
        case Step::kPointAtDropDown:
            if (OpenPanes() == 1) {
                bool toCascade = program.step == Step::kPointAtSendTo;
                PointAt(ItemOnScreen(Bar().panes[0], toCascade ? kSendToPosition : kCopyPosition));
                program.step = toCascade ? Step::kClickSendTo : Step::kActivateOtherFrame;
            }
            return;
        case Step::kClickSendTo:
            if (OpenPanes() >= 1 && ServerShowsUnderPointer(Bar().panes[0])) {
                Xdotool({"click", "1"});
                program.step = Step::kPointAtPrinter;
            }
            return;
        case Step::kPointAtPrinter:
            if (OpenPanes() == 2) {
                PointAt(ItemOnScreen(Bar().panes[1], kPrinterPosition));
                program.step = Step::kClickPrinter;
            }
            return;
        case Step::kClickPrinter:
            if (OpenPanes() == 2 && ServerShowsUnderPointer(Bar().panes[1])) {
                program.menuEndsBeforeChoice = program.menuEnds;
                Xdotool({"click", "1"});
                program.step = Step::kWaitForChoice;
            }
            return;
        case Step::kWaitForChoice:
            if (!program.commands.empty()) {
                bool chosen = program.commands == std::vector<USHORT>{kPrinterId} &&
                              program.menuEndsBeforeChoice == 0 && program.menuEnds == 1;
                program.step = Step::kPointAtFileAgain;
                if (!chosen) {
                    Finish(client, Step::kWaitForChoice);
                }
            }
            return;
        case Step::kActivateOtherFrame:
            if (OpenPanes() == 1 && ServerShowsUnderPointer(Bar().panes[0])) {
                GiveXFocusTo(program.otherFrame);
                program.step = Step::kWaitForMenuEnd;
            }
            return;
        case Step::kWaitForMenuEnd:
            if (!Bar().tracker) {
                bool ended = program.menuEnds == 2 && program.commands.size() == 1 &&
                             Bar().panes.empty() &&
                             WinQueryActiveWindow(HWND_DESKTOP) == program.otherFrame;
                Finish(client, ended ? Step::kDone : Step::kWaitForMenuEnd);
            }
            return;
        case Step::kDone:
            return;
    }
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
            } else if (program.step != Step::kDone) {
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
        pm::MenuTemplate{{pm::Submenu(kFileId, "~File",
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
    program.otherFrame =
        MakeFrame("Brevanto other window", FCF_TITLEBAR | FCF_SIZEBORDER, 560, 80, &otherClient);
    program.frame = MakeFrame("Brevanto menu test", FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MENU, 60,
                              380, &program.client);
    program.frameProc = WinSubclassWindow(program.frame, FrameProc);
    WinShowWindow(program.otherFrame, TRUE);
    WinShowWindow(program.frame, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, program.frame);
    WinStartTimer(hab, program.client, kStepTimer, kStepMs);
    WinStartTimer(hab, program.client, kGiveUpTimer, kGiveUpMs);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
    std::fprintf(stderr, "menu on X: stopped at step %d, a drop-down's window was %sactivated\n",
                 static_cast<int>(program.step), program.dropDownActivated ? "" : "never ");
    WinDestroyWindow(program.frame);
    WinDestroyWindow(program.otherFrame);
    xcb_disconnect(program.x);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return static_cast<int>(program.step);
}

}  // namespace

int main(int argc, char** argv) {
    return display::PmRunProgram(argc, argv, Program);
}
