// Geometry of the views through CM_QUERYRECORDRECT, CM_QUERYVIEWPORTRECT and
// CM_SCROLLWINDOW. Text is 8 pixels a byte and 14 high, so a row is 16; the
// window is 200 x 160 with 16-pixel scroll bars.
#include <gtest/gtest.h>

#include <string>

#include "recording_host.h"

namespace cnrtest {
namespace {

class LayoutTest : public ::testing::Test, public ContainerFixture {
  protected:
    RECTL RectOf(PRECORDCORE record, ULONG extent = CMA_ICON | CMA_TEXT) {
        QUERYRECORDRECT query{sizeof query, record, FALSE, extent};
        RECTL rect{};
        EXPECT_EQ(LONGFROMMR(control().QueryRecordRect(&rect, &query)), TRUE);
        return rect;
    }
    std::vector<std::string> Names(int count, const char* prefix = "r") {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(std::string(prefix).append(std::to_string(i)));
        }
        return names;
    }
};

// Rectangles are relative to the viewport's lower left; the viewport leaves
// room for the scroll bars.
TEST_F(LayoutTest, TextViewStacksOneRecordARowFromTheTop) {
    SetView(CV_TEXT);
    auto records = Add({"a", "bbb", "cc"});
    RECTL viewport{};
    control().QueryViewportRect(&viewport, CMA_WINDOW, FALSE);
    EXPECT_EQ(viewport, (RECTL{0, 16, 184, 160}));
    EXPECT_EQ(RectOf(records[0]), (RECTL{0, 128, 8 + 6, 144}));
    EXPECT_EQ(RectOf(records[1]), (RECTL{0, 112, 24 + 6, 128}));
    EXPECT_EQ(RectOf(records[2], CMA_TEXT), (RECTL{0, 96, 16 + 6, 112}));
}

TEST_F(LayoutTest, FlowedTextFillsColumnsTopDownThenLeftToRight) {
    SetView(CV_TEXT | CV_FLOW);
    auto records = Add(Names(60));  // 144 / 16 = 9 rows a column
    EXPECT_EQ(RectOf(records[8]), (RECTL{0, 0, 16 + 6, 16}));
    const LONG secondColumn = 16 + 6 + container::kFlowGap;
    EXPECT_EQ(RectOf(records[9]), (RECTL{secondColumn, 128, secondColumn + 22, 144}));
    const LONG thirdColumn = secondColumn + 24 + 6 + container::kFlowGap;  // "r10" is wider
    EXPECT_EQ(RectOf(records[18]).xLeft, thirdColumn);
    // Flowed views scroll sideways only.
    control().ScrollWindow(CMA_VERTICAL, 50);
    EXPECT_EQ(RectOf(records[9]).yTop, 144);
    control().ScrollWindow(CMA_HORIZONTAL, 10);
    EXPECT_EQ(RectOf(records[9]).xLeft, secondColumn - 10);
}

TEST_F(LayoutTest, NameViewPutsTheIconBeforeTheText) {
    CNRINFO info{};
    info.flWindowAttr = CV_NAME | CV_FLOW;
    info.slBitmapOrIcon = SIZEL{20, 20};
    control().SetCnrInfo(&info, CMA_FLWINDOWATTR | CMA_SLBITMAPORICON);
    auto records = Add({"abc"});
    // The row grows to the icon: 20 high.
    EXPECT_EQ(RectOf(records[0], CMA_ICON), (RECTL{0, 124, 20, 144}));
    EXPECT_EQ(RectOf(records[0], CMA_TEXT), (RECTL{24, 124, 24 + 24 + 6, 144}));
    EXPECT_EQ(RectOf(records[0]), (RECTL{0, 124, 24 + 24 + 6, 144}));
}

TEST_F(LayoutTest, DetailsViewSpansTheColumnsBelowTheirTitles) {
    auto columns = static_cast<PFIELDINFO>(control().AllocDetailFieldInfo(2));
    char nameTitle[] = "Name";
    char sizeTitle[] = "Size";
    columns->flData = CFA_STRING | CFA_LEFT | CFA_HORZSEPARATOR;
    columns->offStruct = offsetof(RECORDCORE, pszText);
    columns->pTitleData = nameTitle;
    columns->pNextFieldInfo->flData = CFA_ULONGLONG | CFA_RIGHT | CFA_SEPARATOR;
    columns->pNextFieldInfo->offStruct = offsetof(TestRecord, size);
    columns->pNextFieldInfo->pTitleData = sizeTitle;
    FIELDINFOINSERT insert{sizeof insert, reinterpret_cast<PFIELDINFO>(CMA_FIRST), TRUE, 2};
    control().InsertDetailFieldInfo(columns, &insert);
    SetView(CV_DETAIL | CA_DETAILSVIEWTITLES);
    auto records = Add({"a", "longer-name"}, nullptr, 123456);

    RECTL viewport{};
    control().QueryViewportRect(&viewport, CMA_WINDOW, FALSE);
    const LONG heading = 14 + container::kTitleGap + 1;
    EXPECT_EQ(viewport, (RECTL{0, 16, 184, 160 - heading}));
    const LONG nameWidth = 11 * 8 + 2 * container::kCellPad;
    const LONG sizeWidth = 6 * 8 + 2 * container::kCellPad + 1;
    const LONG top = viewport.yTop - viewport.yBottom;
    EXPECT_EQ(RectOf(records[1]), (RECTL{0, top - 32, nameWidth + sizeWidth, top - 16}));
    EXPECT_EQ(RectOf(records[1], CMA_TEXT).xRight, nameWidth);

    SetView(CV_DETAIL);  // without titles the rows start at the top
    EXPECT_EQ(RectOf(records[0]).yTop, 144);
}

TEST_F(LayoutTest, FixedWidthColumnsWiderThanTheViewportScrollSideways) {
    auto columns = static_cast<PFIELDINFO>(control().AllocDetailFieldInfo(2));
    for (PFIELDINFO field = columns; field; field = field->pNextFieldInfo) {
        field->flData = CFA_STRING;
        field->offStruct = offsetof(RECORDCORE, pszText);
        field->cxWidth = 150;
    }
    FIELDINFOINSERT insert{sizeof insert, reinterpret_cast<PFIELDINFO>(CMA_END), TRUE, 2};
    control().InsertDetailFieldInfo(columns, &insert);
    SetView(CV_DETAIL);
    auto records = Add({"a"});
    const LONG width = 2 * (150 + 2 * container::kCellPad);
    EXPECT_EQ(RectOf(records[0]), (RECTL{0, 128, width, 144}));
    control().ScrollWindow(CMA_HORIZONTAL, 50);
    EXPECT_EQ(RectOf(records[0]).xLeft, -50);
    control().ScrollWindow(CMA_HORIZONTAL, 1000);
    EXPECT_EQ(RectOf(records[0]).xRight, 184);  // the right edge meets the viewport's
}

TEST_F(LayoutTest, TreeIndentsChildrenAndHidesThoseOfCollapsedRecords) {
    CNRINFO info{};
    info.flWindowAttr = CV_TREE | CV_ICON | CA_TREELINE;
    info.slBitmapOrIcon = SIZEL{18, 12};
    info.slTreeBitmapOrIcon = SIZEL{18, 12};
    info.cxTreeIndent = 20;
    info.cxTreeLine = 1;
    control().SetCnrInfo(&info, CMA_FLWINDOWATTR | CMA_SLBITMAPORICON | CMA_SLTREEBITMAPORICON |
                                    CMA_CXTREEINDENT | CMA_CXTREELINE);
    auto roots = Add({"a", "b"});
    auto kids = Add({"k"}, roots[0]);
    QUERYRECORDRECT hidden{sizeof hidden, kids[0], FALSE, CMA_TEXT};
    RECTL rect{};
    EXPECT_EQ(LONGFROMMR(control().QueryRecordRect(&rect, &hidden)), FALSE);
    EXPECT_EQ(RectOf(roots[1]).yTop, 128);

    control().ExpandTree(roots[0]);
    const LONG iconLeft = 20 + 18 + container::kIconGap;
    EXPECT_EQ(RectOf(kids[0], CMA_ICON).xLeft, iconLeft);
    EXPECT_EQ(RectOf(kids[0], CMA_TEXT).xLeft, iconLeft + 18 + container::kIconGap);
    EXPECT_EQ(RectOf(kids[0]).yTop, 128);
    EXPECT_EQ(RectOf(roots[1]).yTop, 112);  // pushed down by the open branch
}

TEST_F(LayoutTest, ATitleTakesTheTopAndLineSpacingSeparatesRows) {
    char title[] = "Archive";
    CNRINFO info{};
    info.flWindowAttr = CV_TEXT | CA_CONTAINERTITLE | CA_TITLESEPARATOR;
    info.pszCnrTitle = title;
    info.cyLineSpacing = 4;
    control().SetCnrInfo(&info, CMA_FLWINDOWATTR | CMA_CNRTITLE | CMA_LINESPACING);
    auto records = Add({"a", "b"});
    RECTL viewport{};
    control().QueryViewportRect(&viewport, CMA_WINDOW, FALSE);
    EXPECT_EQ(viewport.yTop, 160 - (14 + container::kTitleGap + 1));
    const LONG top = viewport.yTop - viewport.yBottom;
    EXPECT_EQ(RectOf(records[0]), (RECTL{0, top - 16, 14, top}));
    EXPECT_EQ(RectOf(records[1]), (RECTL{0, top - 36, 14, top - 20}));  // 16 high, 20 apart
    CNRINFO back{};
    EXPECT_EQ(LONGFROMMR(control().QueryCnrInfo(&back, sizeof back)), sizeof back);
    EXPECT_EQ(back.pszCnrTitle, title);
    EXPECT_EQ(back.cyLineSpacing, 4);
    EXPECT_EQ(back.cRecords, 2u);
}

TEST_F(LayoutTest, ScrollingIsClampedToTheContent) {
    SetView(CV_TEXT);
    auto records = Add(Names(30));  // 480 high, 144 visible
    control().ScrollWindow(CMA_VERTICAL, 20);
    EXPECT_EQ(RectOf(records[0]).yTop, 164);
    control().ScrollWindow(CMA_VERTICAL, 100000);
    EXPECT_EQ(RectOf(records[29]).yBottom, 0);
    control().ScrollWindow(CMA_VERTICAL, -66000);
    EXPECT_EQ(RectOf(records[0]).yTop, 144);
}

// Painting and hit-testing look only at the rows a rectangle meets.
TEST_F(LayoutTest, TheRowsOfAnAreaAreFoundWithoutWalkingAllRecords) {
    SetView(CV_TEXT | CV_FLOW);
    Add(Names(5000));
    container::ViewLayout& layout = control().Layout();
    const container::Box screen{0, 0, layout.ViewportWidth(), layout.ViewportHeight()};
    const auto rows = layout.RowsIn(screen);
    EXPECT_LE(rows.size(), 9u * 8u);
    EXPECT_EQ(rows.front(), 0u);
    const POINTL inside =
        layout.ToWorkspace(layout.Viewport().xLeft + 2, layout.Viewport().yTop - 2);
    EXPECT_EQ(layout.RecordAt(inside.x, inside.y), layout.RowNode(0));
}

TEST_F(LayoutTest, QueryRecordFromRectFindsTheFirstRecordInTheArea) {
    SetView(CV_TEXT);
    auto records = Add(Names(5));
    QUERYRECFROMRECT query{sizeof query, RECTL{0, 100, 50, 120}, CMA_PARTIAL | CMA_ITEMORDER};
    EXPECT_EQ(control().QueryRecordFromRect(reinterpret_cast<PRECORDCORE>(CMA_FIRST), &query),
              records[1]);
    EXPECT_EQ(control().QueryRecordFromRect(records[1], &query), records[2]);
    query.fsSearch = CMA_COMPLETE | CMA_ITEMORDER;
    EXPECT_EQ(control().QueryRecordFromRect(reinterpret_cast<PRECORDCORE>(CMA_FIRST), &query),
              nullptr);
}

}  // namespace
}  // namespace cnrtest
