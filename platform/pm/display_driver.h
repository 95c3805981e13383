// What the window manager asks of a display driver. The Qt driver in
// platform/display implements it; without one (object windows, queue-only
// programs, core tests) the windows simply have no host counterpart.
#pragma once

#include <os2.h>

#include <QImage>
#include <QPoint>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace pm {

enum class HostWindowKind {
    kFramed,  // a frame: host title bar, system menu, border and min/max buttons
    kPopup,   // a menu or other undecorated top-level window
};

enum class HostWindowShow { kNormal, kMinimized, kMaximized };

// A drag handed to the host, so that it can leave the window it started in and
// the program: the data it offers by MIME type and the image at the pointer.
struct HostDragStart {
    std::vector<std::pair<std::string, std::string>> data;  // MIME type, bytes
    QImage image;
    QPoint hotSpot;  // the pointer's place in the image
    // Called on the display thread when the host drag has ended; true when
    // it was dropped on a target that accepted it.
    std::function<void(bool dropped)> finished;
};

// Everything the host window mirrors of a top-level PM window. The rectangle is
// the PM interior in screen coordinates (origin lower left, y up).
struct HostWindowState {
    HWND hwnd = NULLHANDLE;
    HostWindowKind kind = HostWindowKind::kFramed;
    std::string title;
    RECTL rect{0, 0, 0, 0};
    bool visible = false;
    bool resizable = true;
    HostWindowShow show = HostWindowShow::kNormal;
    // The window's count of the program's own changes when this state was
    // taken; the host tags its reports with the count of the state it last
    // applied, so a report older than PM's latest change is dropped.
    ULONG request = 0;
};

class DisplayDriver {
  public:
    virtual ~DisplayDriver() = default;
    // Creates the host window on first use; waits until it is done.
    virtual void UpdateHostWindow(const HostWindowState& state) = 0;
    virtual void DestroyHostWindow(HWND hwnd) = 0;
    // Shows the rectangle of the window's backing store (window coordinates,
    // PM orientation) on the host window; does not wait.
    virtual void Present(HWND hwnd, const RECTL& dirty) = 0;
    virtual void ActivateHostWindow(HWND hwnd) = 0;
    // The host cursor for a system pointer (SPTR_*) or a loaded pointer image.
    virtual void SetCursorShape(HPOINTER hptr) = 0;
    virtual void Beep(ULONG frequency, ULONG duration) = 0;
    // The screen in logical pixels, the unit of every PM coordinate.
    virtual SIZEL ScreenSize() = 0;
    // Device pixels per logical pixel; backing stores are painted at the
    // device's resolution so that text and lines stay sharp.
    virtual double DevicePixelRatio() = 0;
    // The longest time from one press to the next that the host still takes
    // for a double click, in milliseconds.
    virtual ULONG DoubleClickTime() = 0;
    // Runs the call on the display thread and returns once it has run, for
    // Qt services that belong to that thread (the icon theme).
    virtual void CallAndWait(std::function<void()> call) = 0;
    // Starts a host drag on the display thread and returns at once.
    virtual void StartHostDrag(HostDragStart start) = 0;
    // Display thread: waits until ready() (tested under the driver's lock)
    // or the timeout, running the calls other threads ask for meanwhile, so a
    // PM thread that answers may itself wait for the display thread. False on
    // timeout.
    virtual bool ServeCallsUntil(const std::function<bool()>& ready,
                                 std::chrono::milliseconds timeout) = 0;
    // Any thread: ready() above may have changed; take the driver's lock.
    virtual void WakeDisplayThread() = 0;
};

// The driver is installed once, before the application's first window.
void SetDisplayDriver(DisplayDriver* driver);
DisplayDriver* CurrentDisplayDriver();

// Brings the host window of a top-level window up to date with the PM window
// (or removes it). Call without Wm().lock held: the driver waits for the
// display thread.
void SyncHostWindow(HWND topLevel);
void ForgetHostWindow(HWND topLevel);

}  // namespace pm
