/*
 * Shows a long text in an owned, sizeable frame whose client holds a multi-line edit control, and
 * blocks in a private message loop until that frame closes. A MessageWindow on ShowMessageWindow's
 * stack is reached through the frame's QWL_USER word. The subclassed frame procedure posts
 * WM_CLOSE when the frame loses activation, and the client's WM_CLOSE sets the record's closed
 * flag, which ends the loop. A WM_QUIT taken off the queue also ends the loop and is posted again
 * for the caller. The original frame procedure is restored before the frame is destroyed.
 */
#include "external/message_window.h"

#include "pm/controls/standard/standard_controls.h"

namespace {

constexpr PCSZ kClassName = "messagewin";
constexpr ULONG kFrameId = 100;
constexpr ULONG kEditId = 101;
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;

// Reached through the frame's window word.
struct MessageWindow {
    PFNWP frameProc = nullptr;
    bool closed = false;
};

MessageWindow* WindowOf(HWND frame) {
    return static_cast<MessageWindow*>(WinQueryWindowPtr(frame, QWL_USER));
}

// The client's own width and height become the edit control's size at origin 0,0, so it always
// fills the client.
void FitEditToClient(HWND client) {
    SWP size{};
    WinQueryWindowPos(client, &size);
    WinSetWindowPos(WinWindowFromID(client, kEditId), NULLHANDLE, 0, 0, size.cx, size.cy,
                    SWP_MOVE | SWP_SIZE);
}

MRESULT EXPENTRY MessageClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_SIZE:
            FitEditToClient(hwnd);
            return nullptr;
        case WM_CLOSE:
            // Ends this window's own loop only, never an outer one.
            if (MessageWindow* window = WindowOf(WinQueryWindow(hwnd, QW_PARENT)))
                window->closed = true;
            // Wakes the loop when the close was sent from elsewhere.
            WinPostMsg(hwnd, WM_NULL, nullptr, nullptr);
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// The window goes as soon as another window becomes active.
MRESULT EXPENTRY MessageFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The frame is subclassed only after WinSetWindowPtr has stored the record, so the pointer is
    // set by the first message arriving here.
    MessageWindow* window = WindowOf(hwnd);
    // The low word of mp1 is the activation flag, and FALSE means the frame is being deactivated.
    // The close is posted, not sent, so the deactivation finishes first.
    if (msg == WM_ACTIVATE && SHORT1FROMMP(mp1) == FALSE)
        WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
    // Every message, the activation one included, still goes on to the original frame procedure.
    return window->frameProc(hwnd, msg, mp1, mp2);
}

void PlaceBelowOwner(HWND frame, HWND owner) {
    SWP place{};
    WinQueryWindowPos(owner, &place);
    // The frame is placed 20 right of and 65 above the owner's corner, 60 narrower and a third as
    // tall. An owner at 100,100 sized 600x450 gives a frame at 120,165 sized 540x150.
    WinSetWindowPos(frame, NULLHANDLE, place.x + 20, place.y + 65, place.cx - 60, place.cy / 3,
                    SWP_MOVE | SWP_SIZE);
}

// The edit control shows line ends as LF alone.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    // Every CR is dropped, so "a\r\nb" is shown as "a\nb".
    for (char c : text) {
        if (c != '\r')
            shown.push_back(c);
    }
    return shown;
}

}  // namespace

void ShowMessageWindow(const std::string& text, PCSZ title, HWND owner) {
    HAB hab = WinQueryAnchorBlock(owner);
    // The standard controls are registered with the first dialog; this
    // window may well come before any.
    pm::controls::RegisterStandardControls();
    WinRegisterClass(hab, kClassName, MessageClientProc,
                     CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_SIZEREDRAW, 0);
    ULONG flags = kFrameFlags;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClassName, title, 0, NULLHANDLE,
                                    kFrameId, &client);
    if (frame == NULLHANDLE)
        return;
    // The parent is the desktop, but the owner keeps the frame above it.
    WinSetOwner(frame, owner);
    MessageWindow window;
    // Stored before subclassing, because MessageFrameProc reads it on its first message.
    WinSetWindowPtr(frame, QWL_USER, &window);
    window.frameProc = WinSubclassWindow(frame, MessageFrameProc);
    HWND edit =
        WinCreateWindow(client, WC_MLE, "", WS_VISIBLE | MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL, 0,
                        0, 0, 0, client, HWND_TOP, kEditId, nullptr, nullptr);
    // -1 lifts the edit control's text limit, so a long text is not cut off.
    WinSendMsg(edit, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    // The formatting rectangle follows the window size, so the text rewraps whenever
    // FitEditToClient resizes the control.
    WinSendMsg(edit, MLM_SETFORMATRECT, MPVOID, MPFROMLONG(MLFFMTRECT_MATCHWINDOW));
    WinSetWindowText(edit, WithoutCarriageReturns(text).c_str());
    PlaceBelowOwner(frame, owner);
    FitEditToClient(client);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    WinSetFocus(HWND_DESKTOP, edit);
    QMSG qmsg;
    // Dispatches messages for every window of this thread, so the owner keeps painting while the
    // text is shown.
    while (!window.closed) {
        if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            // WinGetMsg returned false because it took WM_QUIT off the queue. Posting it again
            // lets the caller's own loop see it and end as well.
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            break;
        }
        WinDispatchMsg(hab, &qmsg);
    }
    // Restored before destruction, so messages sent while the frame is destroyed no longer reach
    // MessageFrameProc, whose `window` is about to go out of scope.
    WinSubclassWindow(frame, window.frameProc);
    WinDestroyWindow(frame);
}
