// Spin button values, multi-line text and notebook pages.
#include <gtest/gtest.h>

#include "pm/controls/standard/multi_line_text.h"
#include "pm/controls/standard/notebook_pages.h"
#include "pm/controls/standard/spin_values.h"

namespace pm::controls {
namespace {

TEST(SpinValues, NumericRangeClampsRefusesAndWraps) {
    SpinValues spin;
    ASSERT_TRUE(spin.SetLimits(12, 1));
    EXPECT_EQ(spin.current(), 1);
    EXPECT_FALSE(spin.SetCurrent(13));
    EXPECT_FALSE(spin.SetLimits(1, 12));
    ASSERT_TRUE(spin.SetCurrent(12));
    spin.Spin(1);
    EXPECT_EQ(spin.current(), 1);
    spin.Spin(-2);
    EXPECT_EQ(spin.current(), 11);
    spin.Spin(-25);
    EXPECT_EQ(spin.current(), 10);
    ASSERT_TRUE(spin.SetLimits(59, 0));
    EXPECT_EQ(spin.current(), 10);
    spin.SetCurrent(5);
    EXPECT_EQ(spin.Text(), "5");
    EXPECT_EQ(spin.Text(2), "05");
}

TEST(SpinValues, ArrayOfTextsSpinsAndParsesIgnoringCase) {
    SpinValues spin;
    spin.SetArray({"AM", "PM"});
    EXPECT_EQ(spin.Text(), "AM");
    spin.Spin(1);
    EXPECT_EQ(spin.Text(), "PM");
    spin.Spin(1);
    EXPECT_EQ(spin.Text(), "AM");
    EXPECT_EQ(spin.Parse("pm"), 1);
    EXPECT_EQ(spin.Parse("XM"), std::nullopt);
}

TEST(SpinValues, ParsesOnlyNumbersInRange) {
    SpinValues spin;
    spin.SetLimits(600, 1);
    struct Case {
        const char* typed;
        std::optional<LONG> value;
    };
    for (const Case& c :
         {Case{"45", 45}, Case{"600", 600}, Case{"0", std::nullopt}, Case{"601", std::nullopt},
          Case{"4x", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(spin.Parse(c.typed), c.value) << c.typed;
    }
}

TEST(MultiLineText, IndexesLinesWhateverTheLineEnds) {
    MultiLineText mle;
    mle.SetText("first\r\nsecond\rthird\nlonger fourth");
    ASSERT_EQ(mle.lineCount(), 4);
    EXPECT_EQ(mle.Line(1), "second");
    EXPECT_EQ(mle.Line(3), "longer fourth");
    EXPECT_EQ(mle.CharFromLine(2), 13);
    EXPECT_EQ(mle.LineFromChar(13), 2);
    EXPECT_EQ(mle.LineFromChar(12), 1);
    EXPECT_EQ(mle.LongestLine(), 13u);
    EXPECT_EQ(mle.CharFromLine(4), -1);
}

TEST(MultiLineText, InsertReplacesTheSelectionAndHasNoLimit) {
    MultiLineText mle;
    mle.SetText("ab");
    mle.SetSelection(1, 2);
    mle.Insert(std::string(100000, 'x') + "\n");
    EXPECT_EQ(mle.text().size(), 100002u);
    EXPECT_EQ(mle.lineCount(), 2);
    EXPECT_EQ(mle.Delete(0, 1), 1u);
    EXPECT_EQ(mle.Delete(500000, 1), 0u);
}

TEST(MultiLineText, ScrollingStaysInsideTheText) {
    MultiLineText mle;
    mle.SetText("a\nbb\nccc");
    mle.ScrollTo(10, 10);
    EXPECT_EQ(mle.firstLine(), 2);
    EXPECT_EQ(mle.firstColumn(), 3);
    mle.SetText("short");
    EXPECT_EQ(mle.firstLine(), 0);
}

TEST(NotebookPages, InsertsInOrderAndFindsTheMajorTabOfAPage) {
    NotebookPages book;
    ULONG paths = book.Insert(BKA_LAST, BKA_MAJOR | BKA_AUTOPAGESIZE, 0);
    ULONG user1 = book.Insert(BKA_LAST, BKA_MAJOR | BKA_STATUSTEXTON, 0);
    ULONG user2 = book.Insert(BKA_LAST, BKA_STATUSTEXTON, 0);
    ULONG search = book.Insert(BKA_LAST, BKA_MAJOR, 0);
    ULONG between = book.Insert(BKA_NEXT, 0, user2);
    ULONG first = book.Insert(BKA_FIRST, BKA_MAJOR, 0);
    EXPECT_EQ(book.Insert(BKA_PREV, 0, 999), 0u);

    std::vector<ULONG> order;
    for (const NotebookPage& page : book.pages()) {
        order.push_back(page.id);
    }
    EXPECT_EQ(order, (std::vector<ULONG>{first, paths, user1, user2, between, search}));
    EXPECT_EQ(book.topPage(), paths);
    EXPECT_EQ(book.MajorTabOf(between), user1);
    EXPECT_EQ(book.MajorTabOf(search), search);
    EXPECT_EQ(book.Query(BKA_NEXT, user2), between);
    EXPECT_EQ(book.Query(BKA_PREV, first), 0u);
    EXPECT_EQ(book.Query(BKA_LAST, 0), search);
}

TEST(NotebookPages, RemovingTheTopPageTurnsToItsNeighbour) {
    NotebookPages book;
    ULONG a = book.Insert(BKA_LAST, BKA_MAJOR, 0);
    ULONG b = book.Insert(BKA_LAST, BKA_MAJOR, 0);
    ULONG c = book.Insert(BKA_LAST, BKA_MAJOR, 0);
    ASSERT_TRUE(book.TurnTo(c));
    ASSERT_TRUE(book.Remove(c));
    EXPECT_EQ(book.topPage(), b);
    ASSERT_TRUE(book.TurnTo(a));
    ASSERT_TRUE(book.Remove(a));
    EXPECT_EQ(book.topPage(), b);
    EXPECT_FALSE(book.TurnTo(a));
    book.RemoveAll();
    EXPECT_EQ(book.topPage(), 0u);
}

}  // namespace
}  // namespace pm::controls
