// Test hooks at the host level: input sent to a host window through Qt's own
// event path, and a grab of what the host screen shows. For smoke tests on a
// real X server; unused in normal runs.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <string>
#include <vector>

#include <os2.h>

namespace display {

// One click of a series: where, and how long after the previous click's
// release its press comes.
struct HostClick {
    POINTL point{0, 0};  // PM coordinates of the top-level window
    std::chrono::milliseconds after{0};
};
// Moves the pointer to each click's point, presses and releases `button` (1, 2
// or 3) there, through the window system's input path with the host's own
// double-click judgment. The series begins long after any earlier host test
// input, so it never pairs with it. False without a host window.
bool SendHostClicks(HWND topLevel, int button, const std::vector<HostClick>& clicks);
// One click of button 1.
bool SendHostClick(HWND topLevel, POINTL point);

// How far apart in time and in logical pixels two presses of a button may be
// and still make a double click on the host.
struct HostDoubleClickLimits {
    std::chrono::milliseconds time{0};
    int distance = 0;
};
HostDoubleClickLimits QueryHostDoubleClickLimits();
// Changes the host's double-click time, as the user may in the desktop's
// settings.
void SetHostDoubleClickTime(std::chrono::milliseconds time);

// What the screen shows of a top-level window's host window; a null image
// without a host window.
QImage GrabHostScreen(HWND topLevel);
// The same, saved as PNG.
bool GrabHostWindow(HWND topLevel, const std::string& pngPath);
// What PM has presented to the host window so far: the host's own surface in
// device pixels; a null image without a host window.
QImage HostSurfaceImage(HWND topLevel);

// Resizes a top-level window's host window from the host's side, as a user or
// a window manager does; PM hears of it as host input.
bool ResizeHostWindow(HWND topLevel, int width, int height);

struct HostWindowFacts {
    bool exists = false;
    QRect rect;  // in the host's logical pixels, origin top left
    double devicePixelRatio = 1.0;
    bool exposed = false;  // mapped and at least partly visible on the screen
    QString title;         // as the window manager is given it
};
HostWindowFacts QueryHostWindow(HWND topLevel);

struct ScreenFacts {
    QSize logicalSize;
    double devicePixelRatio = 1.0;
};
ScreenFacts QueryScreen();

}  // namespace display
