// Target emphasis drawn through a drag presentation space: inverting a border
// shows it, inverting it again gives the window back exactly.
#include <gtest/gtest.h>

#include <os2.h>

#include "pm/test_hooks.h"

namespace {

using pm::testhooks::Snapshot;
using pm::testhooks::WaitForIdle;

// Fills the whole window rectangle, not only the update area, so every pixel of the button and its
// parent is the same pale grey and any inverted pixel stands out.
MRESULT EXPENTRY GreyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL rect;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
        // Overwrites the update rectangle that WinBeginPaint returned with the full window
        // rectangle.
        WinQueryWindowRect(hwnd, &rect);
        WinFillRect(hps, &rect, CLR_PALEGRAY);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The border the drive buttons show while something is dragged over them.
void InvertBorder(HWND hwnd, LONG width) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    HPS hps = DrgGetPS(hwnd);
    // The bottom and top strips span the full width, while the side strips stop at them so that no
    // corner pixel is inverted twice and cancelled. For the 40x30 button with width 4 this gives
    // the bottom 0..40 x 0..4, the top 0..40 x 26..30, the left 0..4 x 4..26 and the right 36..40
    // x 4..26.
    RECTL strips[] = {{r.xLeft, r.yBottom, r.xRight, r.yBottom + width},
                      {r.xLeft, r.yTop - width, r.xRight, r.yTop},
                      {r.xLeft, r.yBottom + width, r.xLeft + width, r.yTop - width},
                      {r.xRight - width, r.yBottom + width, r.xRight, r.yTop - width}};
    for (RECTL& strip : strips) {
        WinInvertRect(hps, &strip);
    }
    DrgReleasePS(hps);
}

TEST(DragPresentationSpace, InvertedBorderShowsAndDrawingItTwiceRestores) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "DragPsGrey", GreyProc, 0, 4);
    HWND top = WinCreateWindow(HWND_DESKTOP, "DragPsGrey", "", WS_VISIBLE, 10, 10, 120, 60,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    HWND button = WinCreateWindow(top, "DragPsGrey", "", WS_VISIBLE, 20, 10, 40, 30, NULLHANDLE,
                                  HWND_TOP, 2, nullptr, nullptr);
    ASSERT_TRUE(WaitForIdle());
    const QImage before = Snapshot(top);
    auto at = [](const QImage& image, int x, int y) {
        // QImage rows count from the top but PM points count from the bottom, so y is flipped. The
        // mask drops the alpha byte.
        return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF;
    };
    // In the parent's coordinates the button covers x 20..59 and y 10..39, so (30,20) lies inside
    // it.
    const QRgb grey = at(before, 30, 20);

    InvertBorder(button, 4);
    QImage shown = Snapshot(top);
    // Left strip x 20..23 is inverted and x 24 is not. (19,25) lies just left of the button, and
    // (59,39) is its last pixel up and right.
    EXPECT_EQ(at(shown, 20, 10), ~grey & 0xFFFFFF) << "corner of the button";
    EXPECT_EQ(at(shown, 23, 25), ~grey & 0xFFFFFF) << "inside the left strip";
    EXPECT_EQ(at(shown, 24, 25), grey) << "just inside the border";
    EXPECT_EQ(at(shown, 19, 25), grey) << "outside the button";
    EXPECT_EQ(at(shown, 59, 39), ~grey & 0xFFFFFF) << "upper right corner";

    InvertBorder(button, 4);
    // Inverting is its own inverse, so a second pass must restore every pixel.
    EXPECT_EQ(Snapshot(top), before);

    WinDestroyWindow(top);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

}  // namespace
