// Painting into top-level windows on the offscreen display: clipping of
// children, presentation-parameter colours and text.
#include <gtest/gtest.h>

#include <os2.h>

#include <QBuffer>

#include "pm/look.h"
#include "pm/pointers.h"
#include "pm/test_hooks.h"

namespace {

using pm::testhooks::Snapshot;
using pm::testhooks::WaitForIdle;

MRESULT EXPENTRY FillProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL rect;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
        WinQueryWindowRect(hwnd, &rect);
        pm::look::Fill(hps, rect, pm::look::Background(hwnd, CLR_WHITE));
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class PaintTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "PaintTestFill", FillProc, 0, 4);
    }
    void TearDown() override {
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    HWND Create(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG rgb) {
        HWND hwnd = WinCreateWindow(parent, "PaintTestFill", "", 0, x, y, cx, cy, NULLHANDLE,
                                    HWND_TOP, 1, nullptr, nullptr);
        WinSetPresParam(hwnd, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
        WinShowWindow(hwnd, TRUE);
        return hwnd;
    }
    static QRgb PixelAt(const QImage& image, int x, int yFromBottom) {
        return image.pixel(x, image.height() - 1 - yFromBottom) & 0xFFFFFF;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
};

TEST_F(PaintTest, ChildPaintsOverParentAndParentKeepsItsOwnArea) {
    HWND top = Create(HWND_DESKTOP, 10, 10, 100, 80, 0x0000FF);
    HWND child = Create(top, 20, 10, 30, 30, 0xFF0000);
    ASSERT_TRUE(WaitForIdle());
    QImage image = Snapshot(top);
    ASSERT_EQ(image.size(), QSize(100, 80));
    EXPECT_EQ(PixelAt(image, 5, 5), 0x0000FFu);
    EXPECT_EQ(PixelAt(image, 25, 15), 0xFF0000u);
    // Repainting the parent alone must not paint over the child.
    WinInvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(PixelAt(Snapshot(top), 25, 15), 0xFF0000u);
    // Hiding the child lets the parent paint where it was.
    WinShowWindow(child, FALSE);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(PixelAt(Snapshot(top), 25, 15), 0x0000FFu);
    WinDestroyWindow(top);
}

TEST_F(PaintTest, InheritedColourChangeRepaintsTheChild) {
    HWND top = Create(HWND_DESKTOP, 0, 0, 60, 60, 0x00FF00);
    HWND child = WinCreateWindow(top, "PaintTestFill", "", WS_VISIBLE, 10, 10, 20, 20, NULLHANDLE,
                                 HWND_TOP, 2, nullptr, nullptr);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(PixelAt(Snapshot(child), 5, 5), 0x00FF00u);
    ULONG yellow = 0xFFFF00;
    WinSetPresParam(top, PP_BACKGROUNDCOLOR, sizeof yellow, &yellow);
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(PixelAt(Snapshot(child), 5, 5), 0xFFFF00u);
    WinDestroyWindow(top);
}

TEST_F(PaintTest, LoadedPointerIsDrawnFromItsRegisteredImage) {
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(QColor(0xFF, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    ASSERT_TRUE(pm::RegisterPointerResource(
        4711, reinterpret_cast<const unsigned char*>(png.constData()), png.size()));
    HPOINTER pointer = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 4711);
    ASSERT_NE(pointer, NULLHANDLE);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 4712), NULLHANDLE);

    HWND top = Create(HWND_DESKTOP, 0, 0, 60, 60, 0xFFFFFF);
    ASSERT_TRUE(WaitForIdle());
    HPS hps = WinGetPS(top);
    EXPECT_TRUE(WinDrawPointer(hps, 10, 10, pointer, DP_MINI));
    WinReleasePS(hps);
    QImage image = Snapshot(top);
    EXPECT_EQ(PixelAt(image, 12, 12), 0xFF0000u);
    EXPECT_EQ(PixelAt(image, 30, 30), 0xFFFFFFu) << "DP_MINI draws 16 x 16";
    EXPECT_TRUE(WinDestroyPointer(pointer));
    WinDestroyWindow(top);
}

}  // namespace
