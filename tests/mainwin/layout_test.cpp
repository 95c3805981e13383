// The main client area's layout on real windows: the fit of both bars to the
// client, their strips, the panes' rectangles from their shares, flipping and
// hiding the bars and moving the divider.
#include <gtest/gtest.h>

#include <os2.h>

#include <memory>
#include <string>
#include <vector>

#include "panels/container_pane.h"
#include "panels/drive_bar.h"
#include "panels/layout.h"
#include "panels/tool_bar.h"
#include "pm_test_window.h"
#include "resources/program_resources.h"
#include "state/app_state.h"
#include "window_geometry.h"

namespace {

using testsupport::Placement;
using testsupport::PlacementOf;

AppState* current = nullptr;

// The main window's resize handling.
MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_SIZE && current != nullptr && current->readyFlags.AnySet(kReadyAllWindows))
        Relayout(*current);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Start {
    LONG width = 600;
    LONG height = 400;
    USHORT toolButton = 29;
    std::string drives = "ACD";  // present drive letters
    ULONG toolBarPos = 0;
    ULONG dividerPos = 0;
};

// The main window as start-up builds it: frame, client, tool bar, drive bar
// and the two panes, then the first PlaceAll.
class LayoutTest : public testing::Test {
  protected:
    LayoutTest() {
        ContainerRegisterClass(thread_.hab());
        WinRegisterClass(thread_.hab(), "LayoutTestClient", ClientProc, CS_SIZEREDRAW, 8);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        state_.frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "LayoutTestClient", "Layout", 0,
                                          NULLHANDLE, 1000, &state_.client);
        current = &state_;
    }
    ~LayoutTest() override {
        current = nullptr;
        WinDestroyWindow(state_.frame);
    }

    void StartUp(const Start& start) {
        LayoutState& layout = state_.layout;
        state_.readyFlags.Reset();
        state_.settings.toolBarPos = start.toolBarPos;
        ResizeClient(start.width, start.height);
        layout.toolButtonWidth = layout.toolButtonHeight = start.toolButton;
        FitBar(state_, kToolButtonCount, start.toolButton, start.toolButton, layout.toolRows,
               layout.toolColumns);
        toolParameters_ = ToolBarParameters(start.toolButton, start.toolButton, ToolGrid());
        toolBar_ = std::make_unique<ButtonBar>(state_.client, kToolBarBaseId, toolParameters_);
        layout.toolPair = BarThickness(*toolBar_, ToolGrid().rows, ToolGrid().columns);
        BuildDriveBar(start.drives);

        layout.referenceWidth = start.width;
        layout.referenceHeight = start.height;
        LONG available = start.width - layout.toolPair.width - layout.drivePair.width;
        layout.leftShare =
            start.dividerPos != 0 ? static_cast<LONG>(start.dividerPos) : available / 3;
        layout.rightShare = available - layout.leftShare;
        layout.treePaneHeight = layout.filePaneHeight =
            start.height - layout.toolPair.height - layout.drivePair.height;
        treePane_ = std::make_unique<ContainerPane>(
            state_.client, 200,
            PaneShares{HorizontalAnchor::kLeft, VerticalAnchor::kBottom, layout.leftShare,
                       layout.treePaneHeight, start.width, start.height},
            " ");
        filePane_ = std::make_unique<ContainerPane>(
            state_.client, 300,
            PaneShares{HorizontalAnchor::kRight, VerticalAnchor::kBottom, layout.rightShare,
                       layout.filePaneHeight, start.width, start.height},
            "C:\\");
        state_.toolBar = toolBar_.get();
        state_.driveBar = driveBar_.get();
        state_.toolBarParameters = &toolParameters_;
        state_.driveBarParameters = &driveParameters_;
        state_.treePane = treePane_.get();
        state_.filePane = filePane_.get();
        state_.readyFlags.Set(kReadyAllWindows);
        PlaceAll(state_);
    }

    // The drive list rebuild's part: the start-up fit for the drive bar.
    void BuildDriveBar(const std::string& letters) {
        LayoutState& layout = state_.layout;
        driveTable_.clear();
        for (char letter : letters)
            driveTable_.insert(driveTable_.end(), {letter, ':', '\0', '\0'});
        driveTable_.insert(driveTable_.end(), {'*', '\0', '\0', '\0'});
        layout.driveButtonCount = static_cast<USHORT>(letters.size() + 1);
        FitBar(state_, layout.driveButtonCount, kDriveButtonWidth, kDriveButtonHeight,
               layout.driveRows, layout.driveColumns);
        BarGrid grid{static_cast<USHORT>(layout.driveRows),
                     static_cast<USHORT>(layout.driveColumns)};
        driveParameters_ = DriveBarParameters(driveTable_.data(), layout.driveButtonCount, grid,
                                              toolParameters_, ToolGrid());
        driveBar_ = std::make_unique<ButtonBar>(state_.client, kDriveBarBaseId, driveParameters_);
        layout.drivePair = BarThickness(*driveBar_, grid.rows, grid.columns);
    }

    BarGrid ToolGrid() const {
        return {static_cast<USHORT>(state_.layout.toolRows),
                static_cast<USHORT>(state_.layout.toolColumns)};
    }

    // Frames here have no menu, so the client fills the frame.
    void ResizeClient(LONG cx, LONG cy) {
        WinSetWindowPos(state_.frame, NULLHANDLE, 0, 0, cx, cy, SWP_SIZE);
    }

    Placement Tree() const { return PlacementOf(treePane_->FrameWindow()); }
    Placement Files() const { return PlacementOf(filePane_->FrameWindow()); }
    Placement ToolBar() const { return PlacementOf(toolBar_->BarWindow()); }
    Placement DriveBar() const { return PlacementOf(driveBar_->BarWindow()); }

    testsupport::PmTestThread thread_;
    AppState state_;
    BarParameters toolParameters_;
    BarParameters driveParameters_;
    std::vector<CHAR> driveTable_;
    std::unique_ptr<ButtonBar> toolBar_;
    std::unique_ptr<ButtonBar> driveBar_;
    std::unique_ptr<ContainerPane> treePane_;
    std::unique_ptr<ContainerPane> filePane_;
};

TEST_F(LayoutTest, StartUpPutsBothBarsOnTopAndSplitsThePanesByAThird) {
    StartUp({});

    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 31 - 22, 600, 22}));
    EXPECT_EQ(PlacementOf(driveBar_->Button(3)), (Placement{2 + 3 * 26, 1, 24, 20}));
    EXPECT_EQ(Tree(), (Placement{0, 0, 200, 347}));
    EXPECT_EQ(Files(), (Placement{200, 0, 400, 347}));
}

TEST_F(LayoutTest, ToolBarWrapsIntoTwoRowsBelowItsThreshold) {
    const struct {
        USHORT button;
        LONG width;
        BarGrid expected;
    } cases[] = {
        {29, 558, {1, 18}},
        {29, 557, {2, 9}},
        {37, 702, {1, 18}},
        {37, 701, {2, 9}},
    };
    for (const auto& c : cases) {
        StartUp({.width = 800, .toolButton = c.button});
        ResizeClient(c.width, 400);

        EXPECT_EQ(toolBar_->Grid(), c.expected) << c.button << " at " << c.width;
        LONG toolHeight = c.expected.rows * (c.button + 2);
        EXPECT_EQ(ToolBar(), (Placement{0, 400 - toolHeight, c.width, toolHeight}));
        EXPECT_EQ(DriveBar().y, 400 - toolHeight - 22) << c.button << " at " << c.width;
        EXPECT_EQ(Tree().cy, 400 - toolHeight - 22);
    }
}

TEST_F(LayoutTest, VerticalToolBarTakesTwoColumnsWhenTheClientIsTooLow) {
    StartUp({.height = 558, .toolBarPos = 0x01});
    EXPECT_EQ(toolBar_->Grid(), (BarGrid{18, 1}));
    EXPECT_EQ(ToolBar(), (Placement{600 - 31, 0, 31, 558}));
    EXPECT_EQ(DriveBar(), (Placement{600 - 31 - 26, 0, 26, 558}));

    ResizeClient(600, 557);

    EXPECT_EQ(toolBar_->Grid(), (BarGrid{9, 2}));
    EXPECT_EQ(ToolBar(), (Placement{600 - 62, 0, 62, 557}));
    EXPECT_EQ(DriveBar().x, 600 - 62 - 26);
    EXPECT_EQ(Files().x + Files().cx, 600 - 62 - 26);
}

TEST_F(LayoutTest, WrappedDriveBarOfFourStandsUpAtTheNextRelayout) {
    StartUp({.width = 100});
    EXPECT_EQ(driveBar_->Grid(), (BarGrid{2, 2}));
    EXPECT_EQ(driveBar_->Pair(), (BarPair{44, 0}));

    Relayout(state_);

    EXPECT_EQ(driveBar_->Grid(), (BarGrid{4, 1}));
    EXPECT_EQ(driveBar_->Pair(), (BarPair{0, 26}));
    EXPECT_EQ(DriveBar().cx, 26);
    EXPECT_EQ(DriveBar().cy, 400);
}

TEST_F(LayoutTest, FlipTurnsBothBarsAndKeepsThePaneRatio) {
    StartUp({});

    FlipToolBar(state_);

    EXPECT_EQ(state_.settings.toolBarPos, 0x01u);
    EXPECT_EQ(toolBar_->Grid(), (BarGrid{9, 2}));  // 18 x 31 exceeds 400
    EXPECT_EQ(ToolBar(), (Placement{600 - 62, 0, 62, 400}));
    EXPECT_EQ(driveBar_->Grid(), (BarGrid{4, 1}));
    EXPECT_EQ(DriveBar(), (Placement{600 - 62 - 26, 0, 26, 400}));
    const LONG available = 600 - 62 - 26;
    EXPECT_EQ(state_.layout.leftShare, available * 200 / 600);
    EXPECT_EQ(state_.layout.leftShare + state_.layout.rightShare, available);
    EXPECT_EQ(Tree(), (Placement{0, 0, state_.layout.leftShare, 400}));
    EXPECT_EQ(Files().x + Files().cx, available);

    FlipToolBar(state_);

    EXPECT_EQ(state_.settings.toolBarPos, 0u);
    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
}

bool ToolBarItemChecked(HWND menu) {
    return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(4402, TRUE),
                                   MPFROMSHORT(MIA_CHECKED))) != 0;
}

TEST_F(LayoutTest, HidingTheToolBarLetsTheDriveBarMoveUpAndThePanesGrow) {
    resources::RegisterMainMenu();
    state_.menu = WinLoadMenu(thread_.owner(), NULLHANDLE, 1000);
    StartUp({});
    ASSERT_TRUE(ToolBarItemChecked(state_.menu));

    ToggleToolBar(state_);

    EXPECT_FALSE(ToolBarItemChecked(state_.menu));

    EXPECT_EQ(state_.settings.toolBarPos, 0x02u);
    EXPECT_EQ(toolParameters_.buttonWidth, 0);
    EXPECT_EQ(toolBar_->Pair(), (BarPair{0, 0}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 22, 600, 22}));
    EXPECT_EQ(Tree().cy, 400 - 22);
    EXPECT_EQ(state_.layout.toolButtonWidth, 29);

    ToggleToolBar(state_);

    EXPECT_TRUE(ToolBarItemChecked(state_.menu));
    EXPECT_EQ(state_.settings.toolBarPos, 0u);
    EXPECT_EQ(ToolBar(), (Placement{0, 400 - 31, 600, 31}));
    EXPECT_EQ(DriveBar(), (Placement{0, 400 - 31 - 22, 600, 22}));
    EXPECT_EQ(Tree().cy, 400 - 53);
}

TEST_F(LayoutTest, HiddenVerticalToolBarLeavesTheRightEdgeToTheDriveBar) {
    StartUp({.toolBarPos = 0x01});

    ToggleToolBar(state_);

    EXPECT_EQ(state_.settings.toolBarPos, 0x03u);
    EXPECT_EQ(DriveBar(), (Placement{600 - 26, 0, 26, 400}));
    EXPECT_EQ(Files().x + Files().cx, 600 - 26);
}

TEST_F(LayoutTest, DividerMovesBy15WhileTheOtherPaneKeepsMore) {
    const struct {
        DividerDirection direction;
        LONG left;
        LONG right;
        LONG expectedLeft;
        LONG expectedRight;
    } cases[] = {
        {DividerDirection::kRight, 300, 300, 315, 285},
        {DividerDirection::kRight, 584, 16, 599, 1},
        {DividerDirection::kRight, 585, 15, 585, 15},
        {DividerDirection::kLeft, 300, 300, 285, 315},
        {DividerDirection::kLeft, 16, 584, 1, 599},
        {DividerDirection::kLeft, 15, 585, 15, 585},
    };
    StartUp({.drives = ""});
    for (const auto& c : cases) {
        state_.layout.leftShare = c.left;
        state_.layout.rightShare = c.right;

        MoveDivider(state_, c.direction);

        EXPECT_EQ(state_.layout.leftShare, c.expectedLeft) << c.left << "/" << c.right;
        EXPECT_EQ(state_.layout.rightShare, c.expectedRight) << c.left << "/" << c.right;
        EXPECT_EQ(Tree().cx, c.expectedLeft);
    }
}

TEST_F(LayoutTest, DoublingTheWidthDoublesBothPanes) {
    StartUp({.dividerPos = 250});

    ResizeClient(1200, 400);

    EXPECT_EQ(Tree(), (Placement{0, 0, 500, 347}));
    EXPECT_EQ(Files(), (Placement{500, 0, 700, 347}));
    EXPECT_EQ(state_.layout.leftShare, 250);
    EXPECT_EQ(state_.layout.rightShare, 350);
}

TEST(SplitSharesTest, SharesKeepTheirRatioBesideTheVerticalBars) {
    EXPECT_EQ(SplitShares(600, 400, 200, 400, {31, 0}, {22, 0}), (PaneSplit{200, 400, 347}));
    EXPECT_EQ(SplitShares(600, 400, 200, 400, {0, 62}, {0, 26}), (PaneSplit{170, 342, 400}));
    EXPECT_EQ(SplitShares(600, 400, 1, 2, {0, 0}, {0, 0}), (PaneSplit{200, 400, 400}));
}

TEST(SplitSharesTest, SharesOfNothingSplitLikeAFirstStart) {
    EXPECT_EQ(SplitShares(600, 400, 0, 0, {0, 31}, {0, 26}), (PaneSplit{181, 362, 400}));
    EXPECT_EQ(SplitShares(40, 400, 0, 0, {0, 31}, {0, 26}), (PaneSplit{-5, -12, 400}));
}

TEST_F(LayoutTest, ClientNoWiderThanTheBarsAtStartUpDoesNotFault) {
    StartUp({.width = 57, .height = 1000, .toolBarPos = 0x01});
    EXPECT_EQ(state_.layout.leftShare, 0);
    EXPECT_EQ(state_.layout.rightShare, 0);

    ResizeClient(700, 1000);

    EXPECT_GE(Tree().cx, 0);
    EXPECT_GE(Files().cx, 0);
    EXPECT_EQ(DriveBar(), (Placement{700 - 31 - 26, 0, 26, 1000}));
}

}  // namespace
