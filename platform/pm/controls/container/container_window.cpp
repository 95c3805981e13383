// The WC_CONTAINER window class: its procedure, the window side of the
// control (notifications, repaint, capture) and the class registration.
#include <memory>
#include <mutex>

#include "container_control.h"
#include "container_messages.h"
#include "container_paint.h"
#include "container_trace.h"
#include "window_text_measure.h"

namespace container {
namespace {

// QWL_USER (offset 0) stays the program's; the control follows it.
constexpr LONG kControlWord = 4;
constexpr ULONG kWindowBytes = 8;

class WindowHost : public ContainerHost {
  public:
    explicit WindowHost(HWND hwnd) : hwnd_(hwnd), measure_(hwnd) {}

    // The one way the control talks to its owner. The owner may destroy the
    // container while it handles the notification, taking this host with it,
    // so only the handle is used afterwards.
    bool Notify(USHORT code, PVOID data, MRESULT& answer) override {
        const HWND self = hwnd_;
        const HWND owner = WinQueryWindow(self, QW_OWNER);
        const USHORT id = WinQueryWindowUShort(self, QWS_ID);
        answer =
            owner ? WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(id, code), MPFROMP(data)) : nullptr;
        return WinIsWindow(NULLHANDLE, self) != FALSE;
    }
    HWND Window() override { return hwnd_; }
    void Invalidate(const RECTL* area) override {
        RECTL copy = area ? *area : RECTL{};
        WinInvalidateRect(hwnd_, area ? &copy : nullptr, FALSE);
    }
    const TextMeasure& Measure() override { return measure_; }
    LayoutInput Geometry() override {
        RECTL rect{};
        WinQueryWindowRect(hwnd_, &rect);
        return LayoutInput{rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                           WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL),
                           WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL)};
    }
    MRESULT PassKeyToOwner(MPARAM mp1, MPARAM mp2) override {
        const HWND owner = WinQueryWindow(hwnd_, QW_OWNER);
        return owner ? WinSendMsg(owner, WM_CHAR, mp1, mp2) : MRFROMLONG(FALSE);
    }
    void CaptureMouse(bool capture) override {
        WinSetCapture(HWND_DESKTOP, capture ? hwnd_ : NULLHANDLE);
    }
    void FontChanged() { measure_.Forget(); }

  private:
    HWND hwnd_;
    WindowTextMeasure measure_;
};

// Everything behind one container window.
struct ContainerWindow {
    ContainerWindow(HWND hwnd, ULONG style) : host(hwnd), control(host, style) {}
    WindowHost host;
    ContainerControl control;
};

ContainerWindow* WindowOf(HWND hwnd) {
    return static_cast<ContainerWindow*>(WinQueryWindowPtr(hwnd, kControlWord));
}

POINTL PointOf(MPARAM mp1) {
    return POINTL{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

MRESULT Create(HWND hwnd, const CREATESTRUCT* create) {
    const ULONG style = create ? create->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
    WinSetWindowPtr(hwnd, kControlWord, new ContainerWindow(hwnd, style));
    return MRFROMLONG(FALSE);
}

MRESULT Destroy(HWND hwnd) {
    delete WindowOf(hwnd);
    WinSetWindowPtr(hwnd, kControlWord, nullptr);
    return MRFROMLONG(0);
}

MRESULT Button1Down(HWND hwnd, ContainerControl& control, MPARAM mp1, MPARAM mp2) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return MRFROMLONG(TRUE);
    }
    return control.Button1Down(PointOf(mp1), SHORT2FROMMP(mp2));
}

MRESULT PresParamChanged(HWND hwnd, ContainerWindow& window, MPARAM mp1, MPARAM mp2) {
    window.host.FontChanged();
    window.control.FontChanged();
    return WinDefWindowProc(hwnd, WM_PRESPARAMCHANGED, mp1, mp2);
}

// A drag over the container reaches its owner as the notification of the
// record under the pointer, which arrives in desktop coordinates.
MRESULT DragAt(HWND hwnd, ContainerControl& control, USHORT code, MPARAM mp1, MPARAM mp2) {
    POINTL at = PointOf(mp2);
    WinMapWindowPoints(HWND_DESKTOP, hwnd, &at, 1);
    return control.DragNotify(code, static_cast<DRAGINFO*>(PVOIDFROMMP(mp1)), at);
}

MRESULT ContainerWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return Create(hwnd, static_cast<const CREATESTRUCT*>(mp2));
    }
    ContainerWindow* window = WindowOf(hwnd);
    if (!window) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    ContainerControl& control = window->control;
    if (IsContainerMessage(msg)) {
        return DispatchContainerMessage(control, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            return Destroy(hwnd);
        case WM_PAINT:
            return PaintContainer(hwnd, control);
        case WM_SIZE:
            control.Resized();
            return MRFROMLONG(0);
        case WM_BUTTON1DOWN:
            return Button1Down(hwnd, control, mp1, mp2);
        case WM_BUTTON1UP:
            return control.Button1Up(PointOf(mp1));
        case WM_BUTTON1DBLCLK:
            return control.Button1DblClk(PointOf(mp1));
        case WM_MOUSEMOVE:
            control.MouseMove(PointOf(mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_CONTEXTMENU:
            return control.ContextMenu(PointOf(mp1), true);
        case WM_BEGINDRAG:
            return control.BeginDrag(PointOf(mp1));
        case WM_CHAR:
            return control.Char(mp1, mp2);
        case WM_HELP:
            return control.Help();
        case WM_SETFOCUS:
            control.FocusChanged(SHORT1FROMMP(mp2) != 0);
            return MRFROMLONG(0);
        case WM_PRESPARAMCHANGED:
            return PresParamChanged(hwnd, *window, mp1, mp2);
        case DM_DRAGOVER:
            return DragAt(hwnd, control, CN_DRAGOVER, mp1, mp2);
        case DM_DROP:
            return DragAt(hwnd, control, CN_DROP, mp1, mp2);
        case DM_DRAGLEAVE:
            return control.DragNotify(CN_DRAGLEAVE, static_cast<DRAGINFO*>(PVOIDFROMMP(mp1)),
                                      POINTL{0, 0});
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

}  // namespace container

BOOL ContainerRegisterClass(HAB hab) {
    static std::once_flag once;
    static BOOL registered = FALSE;
    std::call_once(once, [hab] {
        registered =
            WinRegisterClass(hab, WC_CONTAINER, container::ContainerWindowProc,
                             CS_PUBLIC | CS_PARENTCLIP | CS_SIZEREDRAW, container::kWindowBytes);
    });
    return registered;
}
