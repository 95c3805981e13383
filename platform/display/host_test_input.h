// Test hooks at the host level: input sent to a host window through Qt's own
// event path, and a grab of what the host screen shows. For smoke tests on a
// real X server; unused in normal runs.
#pragma once

#include <QImage>
#include <QRect>

#include <string>

#include <os2.h>

namespace display {

// Presses and releases button 1 at a point of a top-level window (PM
// coordinates of the window) as host mouse events. False without a host window.
bool SendHostClick(HWND topLevel, POINTL point);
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
};
HostWindowFacts QueryHostWindow(HWND topLevel);

struct ScreenFacts {
    QSize logicalSize;
    double devicePixelRatio = 1.0;
};
ScreenFacts QueryScreen();

}  // namespace display
