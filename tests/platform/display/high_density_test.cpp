// A screen with two device pixels to the logical pixel (the binary runs with
// QT_SCALE_FACTOR=2): PM coordinates, sizes and input stay in logical pixels,
// while what PM paints reaches the host at the device's resolution.
#include <gtest/gtest.h>

#include <os2.h>

#include <QImage>

#include <cstdlib>

#include <vector>

#include "display/host_test_input.h"
#include "pm/test_hooks.h"

namespace {

// Before main() makes the display: the binary is scaled however it is run.
const bool scaledScreen = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

using pm::testhooks::Snapshot;
using pm::testhooks::WaitForIdle;

constexpr LONG kFrameWidth = 400;
constexpr LONG kFrameHeight = 300;
constexpr ULONG kButtonId = 10;
constexpr ULONG kBorderColour = 0x000000;
constexpr ULONG kPaperColour = 0xFFFFFF;
// The client draws a one-pixel border inset by this much.
constexpr LONG kBorderInset = 10;
// ... and a one-pixel line across it at this height.
constexpr LONG kLineY = 40;

// WM_COMMAND ids that the client has received, in order. SetUp clears them, and the input test
// compares them with the button's id.
std::vector<USHORT> commands;

void PaintClient(HWND hwnd) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    // Puts the presentation space in RGB mode, so the colour constants are taken as RGB values
    // rather than colour-table indexes.
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    // WinBeginPaint reports only the invalid area, so the whole client rectangle is queried again
    // and everything is repainted from the paper colour up.
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, static_cast<LONG>(kPaperColour));
    // The border's top edge lies on client row yTop - kBorderInset - 1, which the border check in
    // the painting test converts to device rows.
    RECTL border{kBorderInset, kBorderInset, rect.xRight - kBorderInset, rect.yTop - kBorderInset};
    WinDrawBorder(hps, &border, 1, 1, static_cast<LONG>(kBorderColour),
                  static_cast<LONG>(kPaperColour), DB_STANDARD);
    GpiSetColor(hps, static_cast<LONG>(kBorderColour));
    POINTL from{kBorderInset + 20, kLineY};
    POINTL to{kBorderInset + 120, kLineY};
    GpiMove(hps, &from);
    GpiLine(hps, &to);
    WinEndPaint(hps);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            PaintClient(hwnd);
            return nullptr;
        case WM_COMMAND:
            commands.push_back(SHORT1FROMMP(mp1));
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Only the red channel is read. The border is black and the paper white, so any red strictly
// between 0 and 255 marks a blended edge pixel.
bool IsGrey(QRgb rgb) {
    int v = qRed(rgb);
    return v > 0 && v < 255;
}

class HighDensityTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        // CS_SIZEREDRAW repaints the client whenever the frame is resized.
        WinRegisterClass(hab_, "DenseClient", ClientProc, CS_SIZEREDRAW, 4);
        commands.clear();
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "DenseClient", "Dense", 0, NULLHANDLE,
                                    1, &client_);
        // The button's owner is the client, so a press arrives in ClientProc as a WM_COMMAND
        // carrying kButtonId.
        button_ = WinCreateWindow(client_, WC_BUTTON, "Press", WS_VISIBLE, 200, 100, 80, 30,
                                  client_, HWND_TOP, kButtonId, nullptr, nullptr);
        WinSetWindowPos(frame_, HWND_TOP, 30, 40, kFrameWidth, kFrameHeight,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
        // Waits until the frame has been shown and painted before any test reads positions or
        // pixels.
        ASSERT_TRUE(WaitForIdle());
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HWND button_ = NULLHANDLE;
};

TEST_F(HighDensityTest, SizesAndTheScreenAreInLogicalPixels) {
    ASSERT_TRUE(scaledScreen);
    display::HostWindowFacts host = display::QueryHostWindow(frame_);
    ASSERT_TRUE(host.exists);
    EXPECT_EQ(host.devicePixelRatio, 2.0);
    EXPECT_EQ(host.rect.width(), kFrameWidth);
    EXPECT_EQ(host.rect.height(), kFrameHeight);
    SWP pos{};
    WinQueryWindowPos(frame_, &pos);
    EXPECT_EQ(pos.cx, kFrameWidth);
    EXPECT_EQ(pos.cy, kFrameHeight);
    display::ScreenFacts screen = display::QueryScreen();
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), screen.logicalSize.width());
    EXPECT_EQ(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN), screen.logicalSize.height());
    // PM's y axis runs up from the screen's bottom in logical pixels.
    EXPECT_EQ(pos.y, screen.logicalSize.height() - host.rect.bottom() - 1);
}

TEST_F(HighDensityTest, HostInputAtALogicalPointHitsTheWindowThere) {
    // (10,10) lies inside the 80x30 button. It is mapped to frame coordinates because the host
    // click is given relative to the frame.
    POINTL inButton{10, 10};
    WinMapWindowPoints(button_, frame_, &inButton, 1);
    ASSERT_TRUE(display::SendHostClick(frame_, inButton));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(commands, std::vector<USHORT>{kButtonId});

    // Just outside the button's right edge is the client.
    commands.clear();
    SWP button{};
    WinQueryWindowPos(button_, &button);
    // The window position is in client coordinates. For example, 200 + 80 + 1 = 281 is one pixel
    // right of the button's right edge.
    POINTL beside{button.x + button.cx + 1, button.y + 5};
    WinMapWindowPoints(client_, frame_, &beside, 1);
    ASSERT_TRUE(display::SendHostClick(frame_, beside));
    ASSERT_TRUE(WaitForIdle());
    EXPECT_TRUE(commands.empty());
}

TEST_F(HighDensityTest, PaintingReachesTheHostAtDeviceResolution) {
    QImage painted = Snapshot(frame_);
    ASSERT_EQ(painted.width(), 2 * kFrameWidth);
    ASSERT_EQ(painted.height(), 2 * kFrameHeight);
    EXPECT_EQ(painted.devicePixelRatio(), 2.0);

    // The client's one-pixel border is two device pixels wide, with no
    // blurred edge beside it.
    SWP client{};
    WinQueryWindowPos(client_, &client);
    // Takes the middle of the client's width in frame coordinates and doubles it into device
    // pixels. For example, client.x 4 and cx 392 give 2 * 200 = 400.
    int column = 2 * (client.x + client.cx / 2);
    // Flips PM's upward y into the image's downward rows. For example, client.y 4 and cy 270 put
    // the edge at 300 - 264 = 36, which is device rows 72 and 73.
    int borderRow = 2 * (kFrameHeight - (client.y + client.cy - kBorderInset));
    int dark = 0;
    int grey = 0;
    // Scans eight device rows centred on the border. Exactly two of them should be black.
    for (int y = borderRow - 4; y < borderRow + 4; ++y) {
        QRgb rgb = painted.pixel(column, y);
        dark += qRed(rgb) == 0 ? 1 : 0;
        grey += IsGrey(rgb) ? 1 : 0;
    }
    EXPECT_EQ(dark, 2) << "border rows near device row " << borderRow;
    EXPECT_EQ(grey, 0);

    // Client x 70 falls in the middle of the line, which runs from x 30 to x 130.
    int lineColumn = 2 * (client.x + kBorderInset + 60);
    // Row 299 - (client.y + 40) is doubled to give the line's upper device row. For example,
    // client.y 4 gives 510, so the expected rows are 510 and 511.
    int lineRow = 2 * (kFrameHeight - 1 - (client.y + kLineY));
    std::vector<int> lineRows;
    for (int y = lineRow - 4; y < lineRow + 6; ++y) {
        if (qRed(painted.pixel(lineColumn, y)) == 0) {
            lineRows.push_back(y);
        }
    }
    EXPECT_EQ(lineRows, (std::vector<int>{lineRow, lineRow + 1}));

    QImage shown = display::HostSurfaceImage(frame_);
    ASSERT_EQ(shown.size(), painted.size());
    // Both images are converted to RGB32 so that only pixel values are compared, not the storage
    // format.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              painted.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
