// Button bars: the fit rule, the strip a bar takes, where its buttons go in
// both orientations, and the drive bar's and the tool bar's buttons.
#include <gtest/gtest.h>

#include <os2.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

#include "panels/button_bar.h"
#include "panels/drive_bar.h"
#include "panels/tool_bar.h"
#include "pm/pointers.h"
#include "pm_test_window.h"
#include "resources/tool_icons.h"
#include "window_geometry.h"

namespace {

using testsupport::ColourOf;
using testsupport::FontOf;
using testsupport::Placement;
using testsupport::PlacementOf;
using testsupport::TextOf;

using testsupport::PmTestThread;

struct FitCase {
    const char* what;
    BarOrientation orientation;
    USHORT count;
    USHORT width;
    USHORT height;
    LONG clientWidth;
    LONG clientHeight;
    BarGrid expected;
};

TEST(FitBarGridTest, OneLineWhileItFitsElseTwoWithTheLargerHalf) {
    const FitCase cases[] = {
        {"29-pixel tool bar at 558", BarOrientation::kHorizontal, 18, 29, 29, 558, 300, {1, 18}},
        {"29-pixel tool bar at 557", BarOrientation::kHorizontal, 18, 29, 29, 557, 300, {2, 9}},
        {"37-pixel tool bar at 702", BarOrientation::kHorizontal, 18, 37, 37, 702, 300, {1, 18}},
        {"37-pixel tool bar at 701", BarOrientation::kHorizontal, 18, 37, 37, 701, 300, {2, 9}},
        {"vertical tool bar 558 high", BarOrientation::kVertical, 18, 29, 29, 100, 558, {18, 1}},
        {"vertical tool bar 557 high", BarOrientation::kVertical, 18, 29, 29, 100, 557, {9, 2}},
        {"9 drive buttons too wide", BarOrientation::kHorizontal, 9, 24, 20, 233, 300, {2, 5}},
        {"9 drive buttons that fit", BarOrientation::kHorizontal, 9, 24, 20, 234, 300, {1, 9}},
        {"4 drive buttons standing", BarOrientation::kVertical, 4, 24, 20, 50, 88, {4, 1}},
        {"4 drive buttons too low", BarOrientation::kVertical, 4, 24, 20, 50, 87, {2, 2}},
    };
    for (const FitCase& c : cases) {
        BarGrid grid = FitBarGrid(c.orientation, c.count, c.width, c.height, c.count, c.clientWidth,
                                  c.clientHeight);
        EXPECT_EQ(grid, c.expected) << c.what;
    }
}

TEST(FitBarGridTest, OrientationComesFromTheGrid) {
    EXPECT_EQ(OrientationOf({1, 18}), BarOrientation::kHorizontal);
    EXPECT_EQ(OrientationOf({2, 9}), BarOrientation::kHorizontal);
    EXPECT_EQ(OrientationOf({2, 2}), BarOrientation::kVertical);
    EXPECT_EQ(OrientationOf({18, 1}), BarOrientation::kVertical);
}

// Bars in a 600 x 300 client.
class ButtonBarTest : public testing::Test {
  protected:
    static constexpr LONG kClientWidth = 600;
    static constexpr LONG kClientHeight = 300;

    ButtonBarTest() {
        WinSetWindowPos(thread_.owner(), NULLHANDLE, 0, 0, kClientWidth, kClientHeight, SWP_SIZE);
    }
    HWND Client() const { return thread_.owner(); }

    PmTestThread thread_;
};

TEST_F(ButtonBarTest, ToolBarButtonsAreHiddenIconButtonsOfTheBarUntilPlaced) {
    BarParameters parameters = ToolBarParameters(29, 29, {1, 18});
    ButtonBar bar(Client(), kToolBarBaseId, parameters);

    EXPECT_EQ(WinQueryWindowUShort(bar.BarWindow(), QWS_ID), 100);
    EXPECT_EQ(WinQueryWindow(bar.BarWindow(), QW_PARENT), Client());
    EXPECT_FALSE(WinIsWindowVisible(bar.BarWindow()));
    ASSERT_EQ(bar.ButtonCount(), 18u);
    for (ULONG index = 0; index < bar.ButtonCount(); ++index) {
        HWND button = bar.Button(index);
        EXPECT_EQ(WinWindowFromID(bar.BarWindow(), 101 + index), button);
        EXPECT_EQ(WinQueryWindow(button, QW_OWNER), Client());
        EXPECT_EQ(WinQueryWindowULong(button, QWL_STYLE) & 0xFFFF, BS_ICON | BS_NOPOINTERFOCUS);
        EXPECT_EQ(PlacementOf(button), (Placement{0, 0, 32, 32}));
    }
}

TEST_F(ButtonBarTest, DestroyingTheBarDestroysItsButtonsAndItsWindow) {
    std::vector<CHAR> labels = {'C', ':', '\0', '\0', '*', '\0', '\0', '\0'};
    BarParameters tool = ToolBarParameters(29, 29, {1, 18});
    BarParameters parameters = DriveBarParameters(labels.data(), 2, {1, 2}, tool, {1, 18});
    std::vector<HWND> windows;
    {
        ButtonBar bar(Client(), kDriveBarBaseId, parameters);
        windows = {bar.BarWindow(), bar.Button(0), bar.Button(1)};
    }
    for (HWND window : windows)
        EXPECT_FALSE(WinIsWindow(thread_.hab(), window));
    EXPECT_EQ(WinWindowFromID(Client(), kDriveBarBaseId), NULLHANDLE);
}

TEST_F(ButtonBarTest, ThicknessIsTheStripAlongTheLongerSide) {
    BarParameters parameters = ToolBarParameters(29, 29, {1, 18});
    ButtonBar bar(Client(), kToolBarBaseId, parameters);

    EXPECT_EQ(BarThickness(bar, 1, 18), (BarPair{31, 0}));
    EXPECT_EQ(BarThickness(bar, 2, 9), (BarPair{62, 0}));
    EXPECT_EQ(BarThickness(bar, 18, 1), (BarPair{0, 31}));
    EXPECT_EQ(BarThickness(bar, 9, 2), (BarPair{0, 62}));
    EXPECT_EQ(bar.Grid(), (BarGrid{9, 2}));
}

TEST_F(ButtonBarTest, HorizontalBarFillsColumnsFromTheLowerLeft) {
    BarParameters parameters = ToolBarParameters(29, 29, {2, 9});
    ButtonBar bar(Client(), kToolBarBaseId, parameters);

    EXPECT_EQ(PlaceBar(bar), (BarPair{62, 0}));
    EXPECT_TRUE(WinIsWindowVisible(bar.BarWindow()));
    EXPECT_EQ(PlacementOf(bar.BarWindow()), (Placement{0, 238, 600, 62}));
    EXPECT_EQ(PlacementOf(bar.Button(0)), (Placement{2, 1, 29, 29}));
    EXPECT_EQ(PlacementOf(bar.Button(1)), (Placement{2, 32, 29, 29}));
    EXPECT_EQ(PlacementOf(bar.Button(2)), (Placement{33, 1, 29, 29}));
    EXPECT_EQ(PlacementOf(bar.Button(17)), (Placement{2 + 8 * 31, 32, 29, 29}));
    EXPECT_TRUE(WinIsWindowVisible(bar.Button(17)));
}

TEST_F(ButtonBarTest, VerticalBarFillsColumnsFromTheUpperRight) {
    BarParameters parameters = ToolBarParameters(29, 29, {9, 2});
    ButtonBar bar(Client(), kToolBarBaseId, parameters);

    EXPECT_EQ(PlaceBar(bar), (BarPair{0, 62}));
    EXPECT_EQ(PlacementOf(bar.BarWindow()), (Placement{538, 0, 62, 300}));
    EXPECT_EQ(PlacementOf(bar.Button(0)), (Placement{31, 269, 29, 29}));
    EXPECT_EQ(PlacementOf(bar.Button(1)), (Placement{31, 238, 29, 29}));
    EXPECT_EQ(PlacementOf(bar.Button(9)), (Placement{0, 269, 29, 29}));
}

TEST_F(ButtonBarTest, HiddenToolBarTakesNoRoom) {
    BarParameters parameters = ToolBarParameters(29, 29, {1, 18});
    ButtonBar bar(Client(), kToolBarBaseId, parameters);
    parameters.buttonWidth = 0;
    parameters.buttonHeight = 0;

    EXPECT_EQ(PlaceBar(bar), (BarPair{0, 0}));
    EXPECT_EQ(PlacementOf(bar.BarWindow()).cx, 0);
    EXPECT_EQ(BarThickness(bar, 1, 18), (BarPair{0, 0}));
}

// A drive table "A:", "C:", "D:", ..., "*" in 4-byte slots.
std::vector<CHAR> DriveTable(const std::string& letters) {
    std::vector<CHAR> table;
    for (char letter : letters)
        table.insert(table.end(), {letter, ':', '\0', '\0'});
    table.insert(table.end(), {'*', '\0', '\0', '\0'});
    return table;
}

TEST_F(ButtonBarTest, DriveBarLabelsEachPresentDriveAndTheBookmarkButtonLast) {
    std::vector<CHAR> table = DriveTable("ACD");
    BarParameters tool = ToolBarParameters(29, 29, {1, 18});
    BarParameters parameters = DriveBarParameters(table.data(), 4, {1, 4}, tool, {1, 18});
    ButtonBar bar(Client(), kDriveBarBaseId, parameters);

    std::vector<std::string> labels;
    for (ULONG index = 0; index < bar.ButtonCount(); ++index) {
        EXPECT_EQ(WinQueryWindowUShort(bar.Button(index), QWS_ID), kFirstDriveButtonId + index);
        labels.push_back(TextOf(bar.Button(index)));
        EXPECT_EQ(FontOf(bar.Button(index)), "9.Tms Rmn Bold");
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"A:", "C:", "D:", "*"}));
    EXPECT_EQ(ColourOf(bar.BarWindow(), PP_BACKGROUNDCOLOR), 0xC8C8C8u);
}

TEST_F(ButtonBarTest, DriveBarStandsBelowTheToolBarAndLeavesTheLastSlotEmpty) {
    std::vector<CHAR> table = DriveTable("ACDEFGHI");
    BarParameters tool = ToolBarParameters(29, 29, {1, 18});
    BarParameters parameters = DriveBarParameters(table.data(), 9, {2, 5}, tool, {1, 18});
    ButtonBar bar(Client(), kDriveBarBaseId, parameters);

    EXPECT_EQ(PlaceBar(bar), (BarPair{44, 0}));
    EXPECT_EQ(PlacementOf(bar.BarWindow()), (Placement{0, 300 - 44 - 31, 600, 44}));
    EXPECT_EQ(PlacementOf(bar.Button(7)), (Placement{2 + 3 * 26, 23, 24, 20}));
    EXPECT_EQ(PlacementOf(bar.Button(8)), (Placement{2 + 4 * 26, 1, 24, 20}));
}

TEST_F(ButtonBarTest, VerticalDriveBarStandsLeftOfTheToolBar) {
    std::vector<CHAR> table = DriveTable("C");
    BarParameters tool = ToolBarParameters(29, 29, {18, 1});
    BarParameters parameters = DriveBarParameters(table.data(), 2, {2, 1}, tool, {18, 1});
    ButtonBar bar(Client(), kDriveBarBaseId, parameters);

    EXPECT_EQ(PlaceBar(bar), (BarPair{0, 26}));
    EXPECT_EQ(PlacementOf(bar.BarWindow()), (Placement{600 - 26 - 31, 0, 26, 300}));
}

std::vector<ULONG> commands;

MRESULT EXPENTRY RecordingOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND)
        commands.push_back(SHORT1FROMMP(mp1));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(ButtonBarTest, SubclassedDriveButtonsKeepTheirIndexAndStillSendTheirCommand) {
    std::vector<CHAR> table = DriveTable("CD");
    BarParameters tool = ToolBarParameters(29, 29, {1, 18});
    BarParameters parameters = DriveBarParameters(table.data(), 3, {1, 3}, tool, {1, 18});
    ButtonBar bar(Client(), kDriveBarBaseId, parameters);
    PFNWP ownerProc = WinSubclassWindow(Client(), RecordingOwnerProc);
    commands.clear();

    SubclassDriveButtons(bar);
    for (ULONG index = 0; index < bar.ButtonCount(); ++index) {
        EXPECT_EQ(WinQueryWindowULong(bar.Button(index), QWL_USER), index);
        EXPECT_EQ(reinterpret_cast<PFNWP>(WinQueryWindowPtr(bar.Button(index), QWP_PFNWP)),
                  DriveButtonProc);
        EXPECT_NE(PreviousDriveButtonProc(index), nullptr);
    }
    WinSendMsg(bar.Button(2), BM_CLICK, MPFROMSHORT(FALSE), nullptr);
    thread_.Pump();

    EXPECT_EQ(commands, (std::vector<ULONG>{403}));
    WinSubclassWindow(Client(), ownerProc);
}

TEST(ToolIconTest, EachCommandHasItsOwnIconInsideTheSmallButtonsView) {
    resources::RegisterToolIcons();
    std::set<std::string> distinct;
    for (unsigned index = 0; index < resources::kToolIconCount; ++index) {
        HPOINTER icon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resources::kFirstToolIcon + index);
        const QImage* image = pm::PointerImage(icon);
        ASSERT_NE(image, nullptr) << "icon " << index;
        ASSERT_EQ(image->size(), QSize(32, 32));
        // A 29-pixel button shows only the middle of the icon.
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                bool rim = x < 3 || x > 28 || y < 3 || y > 28;
                if (rim) {
                    EXPECT_EQ(qAlpha(image->pixel(x, y)), 0)
                        << "icon " << index << " at " << x << ", " << y;
                }
            }
        }
        distinct.insert(std::string(reinterpret_cast<const char*>(image->constBits()),
                                    static_cast<size_t>(image->sizeInBytes())));
        WinDestroyPointer(icon);
    }
    EXPECT_EQ(distinct.size(), resources::kToolIconCount);
}

}  // namespace
