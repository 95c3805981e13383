// Pane windows: the rectangle a pane takes from its share, and its frame,
// title and container inside it; the main frame's windows.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>

#include "panels/container_pane.h"
#include "panels/main_frame.h"
#include "pm_test_window.h"
#include "window_geometry.h"

namespace {

using testsupport::ColourOf;
using testsupport::FontOf;
using testsupport::Placement;
using testsupport::PlacementOf;
using testsupport::TextOf;

using testsupport::PmTestThread;

struct RectangleCase {
    const char* what;
    PaneShares shares;
    LONG reservedWidth;
    LONG reservedHeight;
    LONG cx;
    LONG cy;
    PaneRectangle expected;
};

constexpr PaneShares Tree(LONG share, LONG referenceWidth, LONG referenceHeight) {
    return {HorizontalAnchor::kLeft, VerticalAnchor::kBottom, share, 0,
            referenceWidth,          referenceHeight};
}

constexpr PaneShares Files(LONG share, LONG referenceWidth, LONG referenceHeight) {
    return {HorizontalAnchor::kRight, VerticalAnchor::kBottom, share, 0,
            referenceWidth,           referenceHeight};
}

TEST(PaneRectangleTest, WidthFollowsTheShareRoundedUp) {
    const RectangleCase cases[] = {
        {"tree at its reference size", Tree(200, 600, 400), 0, 31, 600, 400, {0, 0, 200, 369}},
        {"files at their reference size",
         Files(400, 600, 400),
         0,
         31,
         600,
         400,
         {200, 0, 400, 369}},
        {"tree at double width", Tree(200, 600, 400), 0, 31, 1200, 400, {0, 0, 400, 369}},
        {"files at double width", Files(400, 600, 400), 0, 31, 1200, 400, {400, 0, 800, 369}},
        {"tree rounded up", Tree(100, 300, 400), 0, 0, 200, 400, {0, 0, 67, 400}},
        {"files rounded up", Files(200, 300, 400), 0, 0, 200, 400, {66, 0, 134, 400}},
        {"files left of vertical bars", Files(400, 631, 400), 31, 0, 631, 400, {200, 0, 400, 400}},
        {"reference no wider than the bars", Files(0, 31, 400), 31, 0, 300, 400, {269, 0, 0, 400}},
        {"anchored to the top",
         {HorizontalAnchor::kLeft, VerticalAnchor::kTop, 100, 100, 200, 200},
         0,
         0,
         200,
         300,
         {0, 150, 100, 150}},
    };
    for (const RectangleCase& c : cases) {
        EXPECT_EQ(ComputePaneRectangle(c.shares, c.reservedWidth, c.reservedHeight, c.cx, c.cy),
                  c.expected)
            << c.what;
    }
}

class ContainerPaneTest : public testing::Test {
  protected:
    ContainerPaneTest() {
        ContainerRegisterClass(thread_.hab());
        WinSetWindowPos(Client(), NULLHANDLE, 0, 0, 600, 400, SWP_SIZE);
    }
    HWND Client() const { return thread_.owner(); }

    PmTestThread thread_;
};

TEST_F(ContainerPaneTest, WindowsWaitHiddenAtTheOriginUntilTheFirstLayout) {
    ContainerPane pane(Client(), 300, Files(400, 600, 400), "C:\\OS2");

    EXPECT_EQ(WinWindowFromID(Client(), 300), pane.FrameWindow());
    EXPECT_EQ(WinWindowFromID(Client(), 301), pane.TitleWindow());
    EXPECT_EQ(WinWindowFromID(Client(), 302), pane.ContainerWindow());
    for (HWND window : {pane.FrameWindow(), pane.TitleWindow(), pane.ContainerWindow()}) {
        EXPECT_FALSE(WinIsWindowVisible(window));
        EXPECT_EQ(PlacementOf(window), (Placement{0, 0, 100, 100}));
        EXPECT_EQ(WinQueryWindow(window, QW_OWNER), Client());
    }
    EXPECT_EQ(TextOf(pane.TitleWindow()), "C:\\OS2");
    EXPECT_EQ(ColourOf(pane.TitleWindow(), PP_BACKGROUNDCOLOR), 0x8CBCDCu);
    EXPECT_EQ(ColourOf(pane.TitleWindow(), PP_FOREGROUNDCOLOR), 0x040418u);
    EXPECT_EQ(FontOf(pane.TitleWindow()), "5.System VIO");
}

TEST_F(ContainerPaneTest, LayoutPutsTheTitleOnTopAndTheContainerInsideTheFrame) {
    ContainerPane pane(Client(), 300, Files(400, 600, 400), "C:\\");

    pane.Layout(0, 31);

    EXPECT_EQ(PlacementOf(pane.FrameWindow()), (Placement{200, 0, 400, 369}));
    EXPECT_EQ(PlacementOf(pane.TitleWindow()), (Placement{201, 369 - 18, 398, 17}));
    EXPECT_EQ(PlacementOf(pane.ContainerWindow()), (Placement{201, 1, 398, 369 - 19}));
    EXPECT_TRUE(WinIsWindowVisible(pane.ContainerWindow()));
    // The frame stays behind the title and the container it surrounds.
    EXPECT_EQ(WinQueryWindow(Client(), QW_BOTTOM), pane.FrameWindow());
}

TEST_F(ContainerPaneTest, SetPlacementMovesTheDividerAtTheNextLayout) {
    ContainerPane pane(Client(), 200, Tree(200, 600, 400), " ");

    pane.SetPlacement(215, 369);
    pane.Layout(0, 31);

    EXPECT_EQ(PlacementOf(pane.FrameWindow()), (Placement{0, 0, 215, 369}));
}

TEST_F(ContainerPaneTest, TitleTakesTextFontAndColoursAsGiven) {
    ContainerPane pane(Client(), 200, Tree(200, 600, 400), " ");

    pane.SetTitle("C:\\  1,000 bytes free");
    pane.SetTitleFont("10.No Such Face");
    pane.SetTitleColours(0x040424, 0xDCDCDC);

    EXPECT_EQ(TextOf(pane.TitleWindow()), "C:\\  1,000 bytes free");
    EXPECT_EQ(FontOf(pane.TitleWindow()), "10.No Such Face");
    EXPECT_EQ(ColourOf(pane.TitleWindow(), PP_FOREGROUNDCOLOR), 0x040424u);
    EXPECT_EQ(ColourOf(pane.TitleWindow(), PP_BACKGROUNDCOLOR), 0xDCDCDCu);
}

TEST_F(ContainerPaneTest, DestroyingThePaneDestroysItsWindows) {
    HWND windows[3];
    {
        ContainerPane pane(Client(), 200, Tree(200, 600, 400), " ");
        windows[0] = pane.FrameWindow();
        windows[1] = pane.TitleWindow();
        windows[2] = pane.ContainerWindow();
    }
    for (HWND window : windows)
        EXPECT_FALSE(WinIsWindow(thread_.hab(), window));
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(MainFrameTest, CreatesAHiddenFrameWithItsClient) {
    PmTestThread thread;
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_TASKLIST;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    {
        MainFrame main(thread.hab(), flags, "MainFrameTest", ClientProc, "Brevanto", 1000);
        frame = main.FrameWindow();
        client = main.ClientWindow();
        EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
        EXPECT_FALSE(WinIsWindowVisible(frame));
        EXPECT_EQ(WinQueryWindowUShort(frame, QWS_ID), 1000);
        char title[32] = "";
        WinQueryWindowText(frame, sizeof title, title);
        EXPECT_STREQ(title, "Brevanto");
    }
    EXPECT_FALSE(WinIsWindow(thread.hab(), frame));
    EXPECT_FALSE(WinIsWindow(thread.hab(), client));
}

}  // namespace
