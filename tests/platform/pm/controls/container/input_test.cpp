// Mouse and keys: what the owner is told, in what order. Text view, rows 16
// high from the top of a 200 x 160 window (record i at y 152 - 16 i).
#include <gtest/gtest.h>

#include <string>

#include "recording_host.h"

namespace cnrtest {
namespace {

POINTL RowPoint(int row) {
    return POINTL{2, 152 - 16 * row};
}
MPARAM VirtualKey(USHORT flags = 0) {
    return MPFROMSH2CH(KC_VIRTUALKEY | flags, 1, 0);
}

class InputTest : public ::testing::Test, public ContainerFixture {
  protected:
    explicit InputTest(ULONG style = CCS_MULTIPLESEL) : ContainerFixture(style) {
        SetView(CV_TEXT);
        records = Add({"a", "b", "c", "d"});
    }
    void Click(int row, USHORT keys = 0) {
        control().Button1Down(RowPoint(row), keys);
        control().Button1Up(RowPoint(row));
    }
    void Key(USHORT virtualKey, USHORT flags = 0) {
        control().Char(VirtualKey(flags), MPFROM2SHORT(0, virtualKey));
    }
    std::vector<PRECORDCORE> records;
};

TEST_F(InputTest, ClickMovesTheCursorAndTogglesTheSelectionUnderMultipleSelection) {
    Click(1);
    Click(1);
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_EMPHASIS, records[1], CRA_CURSORED},
                                {CN_EMPHASIS, records[1], CRA_SELECTED},
                                {CN_EMPHASIS, records[1], CRA_SELECTED},
                            }));
    Click(0);
    Click(2);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"a", "c"}));
}

TEST_F(InputTest, ShiftClickSelectsTheRangeFromTheLastClick) {
    Click(0);
    host.notices.clear();
    Click(2, KC_SHIFT);
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_EMPHASIS, records[0], CRA_CURSORED},
                                {CN_EMPHASIS, records[2], CRA_CURSORED},
                                {CN_EMPHASIS, records[1], CRA_SELECTED},
                                {CN_EMPHASIS, records[2], CRA_SELECTED},
                            }));
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(InputTest, ASweepWithTheMouseCapturedSelectsEveryRowItPasses) {
    control().Button1Down(RowPoint(0), 0);
    EXPECT_TRUE(host.captured);
    control().MouseMove(RowPoint(1));
    control().MouseMove(RowPoint(1));     // same row: nothing new
    control().MouseMove(POINTL{2, -40});  // below the window: the last row
    control().Button1Up(POINTL{2, -40});
    EXPECT_FALSE(host.captured);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(WithEmphasis(CRA_CURSORED), std::vector<std::string>{"d"});
    control().MouseMove(RowPoint(0));  // after the sweep: no effect
    EXPECT_EQ(WithEmphasis(CRA_CURSORED), std::vector<std::string>{"d"});
}

class ExtendedInputTest : public InputTest {
  protected:
    ExtendedInputTest() : InputTest(CCS_EXTENDSEL) {}
};

TEST_F(ExtendedInputTest, ClickSelectsOnlyTheRecordAndCtrlTogglesOne) {
    Click(0);
    Click(2);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), std::vector<std::string>{"c"});
    Click(3, KC_CTRL);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"c", "d"}));
    Key(VK_UP);  // a plain arrow selects where the cursor goes
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), std::vector<std::string>{"c"});
}

// A program's WM_CHAR with KC_VIRTUALKEY moves the cursor exactly as typing does.
TEST_F(InputTest, CursorKeysMoveTheCursorWithoutChangingTheSelection) {
    struct Step {
        USHORT key;
        const char* cursor;
    };
    const Step steps[] = {{VK_DOWN, "a"}, {VK_DOWN, "b"}, {VK_END, "d"}, {VK_DOWN, "d"},
                          {VK_UP, "c"},   {VK_HOME, "a"}, {VK_UP, "a"},  {VK_PAGEDOWN, "d"}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(WithEmphasis(CRA_CURSORED), std::vector<std::string>{step.cursor})
            << "after key " << step.key;
    }
    EXPECT_TRUE(WithEmphasis(CRA_SELECTED).empty());
    Key(VK_SPACE);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), std::vector<std::string>{"d"});
}

TEST_F(InputTest, TheViewFollowsTheCursorAndPagesByAViewport) {
    std::vector<std::string> more;
    for (int i = 0; i < 26; ++i) {
        more.push_back(std::string("m").append(std::to_string(i)));
    }
    auto extra = Add(more);  // 30 records; 9 rows visible
    Key(VK_HOME);
    Key(VK_PAGEDOWN);
    EXPECT_EQ(control().QueryRecordEmphasis(reinterpret_cast<PRECORDCORE>(CMA_FIRST), CRA_CURSORED),
              extra[5]);  // row 9
    Key(VK_END);
    QUERYRECORDRECT query{sizeof query, extra.back(), FALSE, CMA_TEXT};
    RECTL rect{};
    control().QueryRecordRect(&rect, &query);
    EXPECT_EQ(rect.yBottom, 0);  // at the bottom edge of the viewport
}

// The vertical bar: x 184..200; up arrow y 144..160, down arrow y 16..32.
TEST_F(InputTest, TheScrollBarsArrowsTrackAndThumbScrollTheView) {
    std::vector<std::string> more;
    for (int i = 0; i < 26; ++i) {
        more.push_back(std::string("m").append(std::to_string(i)));
    }
    Add(more);  // 30 rows of 16: 480 high, 144 visible
    auto topOfFirst = [&] {
        QUERYRECORDRECT query{sizeof query, records[0], FALSE, CMA_TEXT};
        RECTL rect{};
        control().QueryRecordRect(&rect, &query);
        return rect.yTop;
    };
    struct Step {
        POINTL at;
        LONG top;  // of the first record afterwards
    };
    const Step steps[] = {
        {{190, 20}, 160},   // down arrow: one row
        {{190, 150}, 144},  // up arrow
        {{190, 150}, 144},  // already at the top
        {{190, 40}, 288},   // track below the thumb: a page
        {{190, 140}, 144},  // track above it: a page back
    };
    for (const Step& step : steps) {
        control().Button1Down(step.at, 0);
        control().Button1Up(step.at);
        EXPECT_EQ(topOfFirst(), step.top) << "at " << step.at.x << "," << step.at.y;
    }
    // The thumb (33 high, at the top of the 112-pixel track) dragged to the bottom.
    control().Button1Down(POINTL{190, 130}, 0);
    EXPECT_TRUE(host.captured);
    control().MouseMove(POINTL{190, 10});
    control().Button1Up(POINTL{190, 10});
    EXPECT_EQ(topOfFirst(), 144 + 480 - 144);
    EXPECT_FALSE(host.captured);
    EXPECT_TRUE(WithEmphasis(CRA_SELECTED | CRA_CURSORED).empty());  // no record was hit
}

TEST_F(InputTest, EnterHelpAndDoubleClickReachTheOwner) {
    Key(VK_DOWN);
    host.notices.clear();
    Key(VK_ENTER);
    Key(VK_F1);
    control().Button1DblClk(RowPoint(2));
    control().Button1DblClk(POINTL{150, 30});  // empty space
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_ENTER, records[0], TRUE},
                                {CN_HELP, records[0], 0},
                                {CN_ENTER, records[2], FALSE},
                                {CN_ENTER, nullptr, FALSE},
                            }));
}

TEST_F(InputTest, KeysTheContainerDoesNotUseGoToTheOwner) {
    control().Char(MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('+', 0));
    control().Char(VirtualKey(KC_KEYUP), MPFROM2SHORT(0, VK_DOWN));
    Key(VK_TAB);
    EXPECT_EQ(host.keysPassed, (std::vector<USHORT>{'+', VK_DOWN, VK_TAB}));
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(InputTest, DragStartAndContextMenuNameTheRecordUnderThePointer) {
    control().BeginDrag(RowPoint(3));
    control().ContextMenu(RowPoint(1), true);
    control().ContextMenu(POINTL{150, 30}, true);
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_INITDRAG, records[3], 0},
                                {CN_CONTEXTMENU, records[1], 0},
                                {CN_CONTEXTMENU, nullptr, 0},
                            }));
}

TEST_F(InputTest, DragMessagesBecomeContainerNotificationsWithTheTargetRecord) {
    host.answer = MRFROM2SHORT(1, 2);
    EXPECT_EQ(control().DragNotify(CN_DRAGOVER, nullptr, RowPoint(2)), MRFROM2SHORT(1, 2));
    control().DragNotify(CN_DROP, nullptr, RowPoint(0));
    control().DragNotify(CN_DRAGLEAVE, nullptr, RowPoint(0));
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_DRAGOVER, records[2], 0},
                                {CN_DROP, records[0], 0},
                                {CN_DRAGLEAVE, nullptr, 0},
                            }));
}

TEST(TreeInputTest, ButtonsAndPlusMinusExpandAndCollapse) {
    ContainerFixture tree;
    CNRINFO info{};
    info.flWindowAttr = CV_TREE | CV_ICON | CA_TREELINE;
    info.slBitmapOrIcon = SIZEL{18, 12};
    info.slTreeBitmapOrIcon = SIZEL{18, 12};
    info.cxTreeIndent = 20;
    tree.control().SetCnrInfo(
        &info, CMA_FLWINDOWATTR | CMA_SLBITMAPORICON | CMA_SLTREEBITMAPORICON | CMA_CXTREEINDENT);
    auto roots = tree.Add({"a", "b"});
    auto kids = tree.Add({"a1"}, roots[0]);
    tree.control().Button1Down(POINTL{5, 152}, 0);  // on a's button
    EXPECT_TRUE(roots[0]->flRecordAttr & CRA_EXPANDED);
    tree.control().Char(MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_DOWN));
    tree.control().Char(MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('-', 0));
    tree.control().Char(MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('+', 0));
    std::vector<USHORT> codes;
    for (const Notice& notice : tree.host.notices) {
        if (notice.code != CN_EMPHASIS) {
            codes.push_back(notice.code);
        }
    }
    EXPECT_EQ(codes, (std::vector<USHORT>{CN_EXPANDTREE, CN_COLLAPSETREE, CN_EXPANDTREE}));
    (void)kids;
}

}  // namespace
}  // namespace cnrtest
