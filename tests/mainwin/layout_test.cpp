// The main client area's layout as the real start-up builds it: the fit of
// both bars to the client, their strips, the panes' rectangles from their
// shares, flipping and hiding the bars and moving the divider.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>
#include <utility>

#include "app_fixture.h"
#include "panels/button_bar.h"
#include "panels/container_pane.h"
#include "panels/layout.h"
#include "window_geometry.h"

namespace {

using testsupport::Placement;
using testsupport::PlacementOf;

// Command ids for the tool-bar toggle, the flip button and the divider moves; kToggleToolBar is
// also the menu item whose check mark ToolBarItemChecked reads.
constexpr USHORT kToggleToolBar = 4402;
constexpr USHORT kFlipToolBar = 101;
constexpr USHORT kDividerRight = 4212;
constexpr USHORT kDividerLeft = 4213;

// Options for StartUp. The defaults give a 600 x 400 client with both bars on top (toolBarPos 0).
// They also give dividerPos 0, which splits the panes a third to two thirds. Both numbers are
// written to the profile before the run under test starts.
struct LayoutStart {
    LONG width = 600;
    LONG height = 400;
    std::string moreDrives = "E";  // beside C: and D:
    ULONG toolBarPos = 0;
    ULONG dividerPos = 0;
};

// The program started as a user starts it, with its client area at the size
// asked for: a start at another size is first resized and closed, so that the
// frame's stored position gives the next start that client.
class LayoutTest : public testsupport::AppTest {
  protected:
    // The fixture starts with a stored size of 0 x 0, so the first StartUp of each test always
    // makes a throwaway run to set the size. Later StartUps at the same size, as in the divider
    // loop, skip that run. The profile numbers are put only after the throwaway run is closed,
    // just before the start that is checked.
    void StartUp(const LayoutStart& start) {
        CloseIfRunning();
        AddDrives(start.moreDrives);
        if (storedWidth_ != start.width || storedHeight_ != start.height) {
            Start();
            ResizeClient(start.width, start.height);
            CloseIfRunning();
        }
        PutProfileNumber("ToolBarPos", start.toolBarPos);
        PutProfileNumber("DividerPos", start.dividerPos);
        Start();
        ASSERT_EQ(ClientSize(), (std::pair{start.width, start.height}));
    }

    // The client size is read before the program is reset, because afterwards there is no window
    // left to ask. StartUp compares it with the size it is asked for.
    void CloseIfRunning() {
        if (!program_)
            return;
        // The cx and cy of the client window as it now stands.
        auto [width, height] = ClientSize();
        EXPECT_EQ(Close(), 0);
        program_.reset();
        storedWidth_ = width;
        storedHeight_ = height;
    }

    std::pair<LONG, LONG> ClientSize() {
        SWP client{};
        WinQueryWindowPos(State().client, &client);
        return {client.cx, client.cy};
    }

    // The frame grows or shrinks by what the client lacks.
    void ResizeClient(LONG cx, LONG cy) {
        // Example: a 620 x 460 frame around a 600 x 400 client, asked for 800 x 400, is set to 820
        // x 460. SWP_SIZE keeps the position, and Idle lets the relayout run before the check.
        SWP frame{};
        WinQueryWindowPos(State().frame, &frame);
        auto [clientWidth, clientHeight] = ClientSize();
        WinSetWindowPos(State().frame, NULLHANDLE, 0, 0, frame.cx + cx - clientWidth,
                        frame.cy + cy - clientHeight, SWP_SIZE);
        Idle();
        ASSERT_EQ(ClientSize(), (std::pair{cx, cy}));
    }

    // Reports the command as coming from a push button, the way a click on a tool-bar button does.
    void PressToolButton(USHORT id) {
        Send(State().client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    }

    ButtonBar& ToolBarObject() { return *State().toolBar; }
    ButtonBar& DriveBarObject() { return *State().driveBar; }
    const LayoutState& Layout() { return State().layout; }

    // Placements of the panes' frames and the bars' windows; y counts up from the bottom of the
    // client.
    Placement Tree() { return PlacementOf(State().treePane->FrameWindow()); }
    Placement Files() { return PlacementOf(State().filePane->FrameWindow()); }
    Placement ToolBar() { return PlacementOf(ToolBarObject().BarWindow()); }
    Placement DriveBar() { return PlacementOf(DriveBarObject().BarWindow()); }

  private:
    LONG storedWidth_ = 0;
    LONG storedHeight_ = 0;
};

// Tool bar 31 high at the top (y 369), drive bar 22 high below it (y 347), and the panes fill the
// remaining 347. The 600 width splits 200/400. Drive buttons are 24 wide at a 26 step after a
// 2-pixel margin, so button 3 sits at x 80.
TEST_F(LayoutTest, StartUpPutsBothBarsOnTopAndSplitsThePanesByAThird) {
    StartUp({});
    ASSERT_EQ(Layout().toolButtonWidth, 29);  // the offscreen screen is 800 wide

    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 31 - 22, 600, 22}));
    EXPECT_EQ(PlacementOf(DriveBarObject().Button(3)), (Placement{2 + 3 * 26, 1, 24, 20}));
    EXPECT_EQ(Tree(), (Placement{0, 0, 200, 347}));
    EXPECT_EQ(Files(), (Placement{200, 0, 400, 347}));
}

// Eighteen tool buttons of 31 need 558 pixels in one row. At 557 the bar wraps into 2 rows of 9,
// so it is 62 high. The last case returns to 558 to show the wrap is undone.
TEST_F(LayoutTest, ToolBarWrapsIntoTwoRowsBelowItsThreshold) {
    const struct {
        LONG width;
        BarGrid expected;
    } cases[] = {
        {558, {1, 18}},
        {557, {2, 9}},
        {558, {1, 18}},
    };
    // Starts at 800 wide so the first case is a shrink.
    StartUp({.width = 800});
    for (const auto& c : cases) {
        ResizeClient(c.width, 400);

        EXPECT_EQ(ToolBarObject().Grid(), c.expected) << "at " << c.width;
        // Every strip below the tool bar moves down by its height: the drive bar sits at 400 - 62
        // - 22 when the bar wraps.
        LONG toolHeight = c.expected.rows * 31;
        EXPECT_EQ(ToolBar(), (Placement{0, 400 - toolHeight, c.width, toolHeight}));
        EXPECT_EQ(DriveBar().y, 400 - toolHeight - 22) << "at " << c.width;
        EXPECT_EQ(Tree().cy, 400 - toolHeight - 22);
    }
}

// With toolBarPos 0x01 both bars stand along the right edge. A height of 558 holds the 18 buttons
// in one 31-wide column; at 557 they take 2 columns of 9, 62 wide. The drive bar (26 wide) sits
// left of the tool bar, and the file pane ends where the drive bar begins.
TEST_F(LayoutTest, VerticalToolBarTakesTwoColumnsWhenTheClientIsTooLow) {
    StartUp({.height = 558, .toolBarPos = 0x01});
    EXPECT_EQ(ToolBarObject().Grid(), (BarGrid{18, 1}));
    EXPECT_EQ(ToolBar(), (Placement{600 - 31, 0, 31, 558}));
    EXPECT_EQ(DriveBar(), (Placement{600 - 31 - 26, 0, 26, 558}));

    ResizeClient(600, 557);

    EXPECT_EQ(ToolBarObject().Grid(), (BarGrid{9, 2}));
    EXPECT_EQ(ToolBar(), (Placement{600 - 62, 0, 62, 557}));
    EXPECT_EQ(DriveBar().x, 600 - 62 - 26);
    EXPECT_EQ(Files().x + Files().cx, 600 - 62 - 26);
}

// Four drive buttons wrap into two rows in a narrow client at start-up; the
// first relayout stands them up in one column.
TEST_F(LayoutTest, WrappedDriveBarOfFourStandsUpAtTheNextRelayout) {
    // At 100 wide the drive buttons do not fit one row, so they form 2 x 2. Pair holds the bar's
    // top strip height and side strip width, here 44 = 2 x 22 on top.
    StartUp({.width = 100});
    EXPECT_EQ(DriveBarObject().Grid(), (BarGrid{2, 2}));
    EXPECT_EQ(DriveBarObject().Pair(), (BarPair{44, 0}));

    // Two resizes end at the start size, so the standing up comes from the relayout and not from a
    // new size.
    ResizeClient(100, 399);
    ResizeClient(100, 400);

    EXPECT_EQ(DriveBarObject().Grid(), (BarGrid{4, 1}));
    EXPECT_EQ(DriveBarObject().Pair(), (BarPair{0, 26}));
    EXPECT_EQ(DriveBar().cx, 26);
    EXPECT_EQ(DriveBar().cy, 400);
}

// Flipping sets toolBarPos 0x01. The 512 pixels left beside the bars (600 - 62 - 26) are split by
// the stored shares: 512 * 200 / 600 = 170 for the tree and 342 for the files.
TEST_F(LayoutTest, FlipTurnsBothBarsAndKeepsThePaneRatio) {
    StartUp({});

    PressToolButton(kFlipToolBar);

    EXPECT_EQ(State().settings.toolBarPos, 0x01u);
    EXPECT_EQ(ToolBarObject().Grid(), (BarGrid{9, 2}));  // 18 x 31 exceeds 400
    EXPECT_EQ(ToolBar(), (Placement{600 - 62, 0, 62, 400}));
    EXPECT_EQ(DriveBarObject().Grid(), (BarGrid{4, 1}));
    EXPECT_EQ(DriveBar(), (Placement{600 - 62 - 26, 0, 26, 400}));
    const LONG available = 600 - 62 - 26;
    EXPECT_EQ(Layout().leftShare, available * 200 / 600);
    EXPECT_EQ(Layout().leftShare + Layout().rightShare, available);
    EXPECT_EQ(Tree(), (Placement{0, 0, Layout().leftShare, 400}));
    EXPECT_EQ(Files().x + Files().cx, available);

    // A second flip brings toolBarPos back to 0 and the tool bar back to its top strip.
    PressToolButton(kFlipToolBar);

    EXPECT_EQ(State().settings.toolBarPos, 0u);
    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
}

// Asks the menu, including its submenus (TRUE), for the checked attribute of the toggle item; any
// nonzero result means checked.
bool ToolBarItemChecked(HWND menu) {
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(kToggleToolBar, TRUE),
                                   MPFROMSHORT(MIA_CHECKED))) != 0;
}

// Hiding adds 0x02 to toolBarPos, zeroes the button width and the bar's Pair, and frees its 31
// pixels. The drive bar moves up to y 378 and the panes grow to 378. The layout's toolButtonWidth
// stays 29, and showing the bar again gives back the same 31-high strip with panes 347 high.
TEST_F(LayoutTest, HidingTheToolBarLetsTheDriveBarMoveUpAndThePanesGrow) {
    StartUp({});
    ASSERT_TRUE(ToolBarItemChecked(State().menu));

    Command(kToggleToolBar);

    EXPECT_FALSE(ToolBarItemChecked(State().menu));
    EXPECT_EQ(State().settings.toolBarPos, 0x02u);
    EXPECT_EQ(State().toolBarParameters->buttonWidth, 0);
    EXPECT_EQ(ToolBarObject().Pair(), (BarPair{0, 0}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 22, 600, 22}));
    EXPECT_EQ(Tree().cy, 400 - 22);
    EXPECT_EQ(Layout().toolButtonWidth, 29);

    Command(kToggleToolBar);

    EXPECT_TRUE(ToolBarItemChecked(State().menu));
    EXPECT_EQ(State().settings.toolBarPos, 0u);
    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 31 - 22, 600, 22}));
    EXPECT_EQ(Tree().cy, 400 - 53);
}

// Hidden plus vertical is 0x03; the drive bar alone takes the right edge at x 574 and the file
// pane ends there.
TEST_F(LayoutTest, HiddenVerticalToolBarLeavesTheRightEdgeToTheDriveBar) {
    StartUp({.toolBarPos = 0x01});

    Command(kToggleToolBar);

    EXPECT_EQ(State().settings.toolBarPos, 0x03u);
    EXPECT_EQ(DriveBar(), (Placement{600 - 26, 0, 26, 400}));
    EXPECT_EQ(Files().x + Files().cx, 600 - 26);
}

// Each case starts with the divider stored where the case needs it; the
// bars lie along the top, so the panes share the client's whole width.
TEST_F(LayoutTest, DividerMovesBy15WhileTheOtherPaneKeepsMore) {
    // Each move is 15 and happens only while the shrinking pane has more than 15. For example, 584
    // moves right to 599, leaving the files 1, while from 585 the files would be left with 0, so
    // the divider stays. The same holds on the left: 16 goes to 1, and 15 stays.
    const struct {
        USHORT command;
        ULONG left;
        LONG expectedLeft;
    } cases[] = {
        {kDividerRight, 300, 315}, {kDividerRight, 584, 599}, {kDividerRight, 585, 585},
        {kDividerLeft, 300, 285},  {kDividerLeft, 16, 1},     {kDividerLeft, 15, 15},
    };
    for (const auto& c : cases) {
        StartUp({.dividerPos = c.left});
        // With the bars on top the shares sum to the full 600 width.
        ASSERT_EQ(Layout().leftShare + Layout().rightShare, 600);

        Command(c.command);

        EXPECT_EQ(Layout().leftShare, c.expectedLeft) << c.command << " from " << c.left;
        EXPECT_EQ(Layout().rightShare, 600 - c.expectedLeft) << c.command << " from " << c.left;
        EXPECT_EQ(Tree().cx, c.expectedLeft);
    }
}

// Shares are a ratio, not pixel widths. After doubling the width, 250/350 still holds but the
// panes are drawn at 500 and 700.
TEST_F(LayoutTest, DoublingTheWidthDoublesBothPanes) {
    StartUp({.dividerPos = 250});

    ResizeClient(1200, 400);

    EXPECT_EQ(Tree(), (Placement{0, 0, 500, 347}));
    EXPECT_EQ(Files(), (Placement{500, 0, 700, 347}));
    EXPECT_EQ(Layout().leftShare, 250);
    EXPECT_EQ(Layout().rightShare, 350);
}

// The arguments are width, height, left and right shares, then the tool and drive bars' Pairs; the
// result is left width, right width and height. Top bars take 31 + 22 = 53 of the height, giving
// 347. Side bars leave 512, split 170/342. The shares 1 and 2 scale to 200/400.
TEST(SplitSharesTest, SharesKeepTheirRatioBesideTheVerticalBars) {
    EXPECT_EQ(SplitShares(600, 400, 200, 400, {31, 0}, {22, 0}), (PaneSplit{200, 400, 347}));
    EXPECT_EQ(SplitShares(600, 400, 200, 400, {0, 62}, {0, 26}), (PaneSplit{170, 342, 400}));
    EXPECT_EQ(SplitShares(600, 400, 1, 2, {0, 0}, {0, 0}), (PaneSplit{200, 400, 400}));
}

// Zero shares split a third to two thirds: 600 - 31 - 26 = 543 gives 181 and 362. At 40 wide, 40 -
// 57 = -17 gives -17 / 3 = -5 and -12; negative widths come back as they are.
TEST(SplitSharesTest, SharesOfNothingSplitLikeAFirstStart) {
    EXPECT_EQ(SplitShares(600, 400, 0, 0, {0, 31}, {0, 26}), (PaneSplit{181, 362, 400}));
    EXPECT_EQ(SplitShares(40, 400, 0, 0, {0, 31}, {0, 26}), (PaneSplit{-5, -12, 400}));
}

// At 57 wide the vertical bars (31 + 26) fill the client, so both shares start at 0. After
// widening, the panes get no negative width, and the tool bar keeps one 31-wide column, since 558
// fits in 700.
TEST_F(LayoutTest, ClientNoWiderThanTheBarsAtStartUpDoesNotFault) {
    StartUp({.width = 57, .height = 700, .toolBarPos = 0x01});
    EXPECT_EQ(Layout().leftShare, 0);
    EXPECT_EQ(Layout().rightShare, 0);

    ResizeClient(700, 700);

    EXPECT_GE(Tree().cx, 0);
    EXPECT_GE(Files().cx, 0);
    EXPECT_EQ(DriveBar(), (Placement{700 - 31 - 26, 0, 26, 700}));
}

}  // namespace
