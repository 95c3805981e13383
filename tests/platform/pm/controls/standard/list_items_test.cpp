#include "pm/controls/standard/list_items.h"

#include <gtest/gtest.h>

namespace pm::controls {
namespace {

std::vector<std::string> Texts(const ListItems& list) {
    std::vector<std::string> texts;
    for (LONG i = 0; i < list.count(); ++i) {
        texts.push_back(*list.Text(i));
    }
    return texts;
}

TEST(ListItemsInsert, SortedInsertionIgnoresCaseAndKeepsEqualTextsInOrder) {
    ListItems list;
    for (const char* name : {"b.zip", "A.ZIP", "c.zip", "a.zip", "B.ZIP"}) {
        list.Insert(LIT_SORTASCENDING, name);
    }
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A.ZIP", "a.zip", "B.ZIP", "b.zip", "c.zip"}));
    ListItems descending;
    for (const char* name : {"b", "c", "a"}) {
        descending.Insert(LIT_SORTDESCENDING, name);
    }
    EXPECT_EQ(Texts(descending), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ListItemsInsert, ReturnsTheIndexGivenForEachKindOfPosition) {
    ListItems list;
    EXPECT_EQ(list.Insert(LIT_END, "x"), 0);
    EXPECT_EQ(list.Insert(LIT_END, "z"), 1);
    EXPECT_EQ(list.Insert(1, "y"), 1);
    EXPECT_EQ(list.Insert(99, "last"), 3);
    EXPECT_EQ(list.Insert(LIT_SORTASCENDING, "a"), 0);
    EXPECT_EQ(list.Insert(-7, "bad"), LIT_ERROR);
    EXPECT_EQ(list.count(), 5);
}

TEST(ListItemsHandles, StayWithTheirItemThroughInsertsAndDeletes) {
    ListItems list;
    int records[3];
    for (int i = 0; i < 3; ++i) {
        LONG at = list.Insert(LIT_SORTASCENDING, std::string(1, static_cast<char>('c' - i)));
        list.SetHandle(at, reinterpret_cast<ItemHandle>(&records[i]));
    }
    // Items are a, b, c now; c came first.
    EXPECT_EQ(list.Handle(2), reinterpret_cast<ItemHandle>(&records[0]));
    EXPECT_EQ(list.Delete(0), 2);
    EXPECT_EQ(list.Handle(0), reinterpret_cast<ItemHandle>(&records[1]));
    EXPECT_EQ(list.Handle(5), 0u);
    EXPECT_EQ(list.Delete(5), LIT_ERROR);
}

TEST(ListItemsSelection, SingleSelectionKeepsOneAndQueriesWalkInOrder) {
    ListItems single;
    for (const char* t : {"a", "b", "c"}) {
        single.Insert(LIT_END, t);
    }
    single.Select(0, true);
    single.Select(2, true);
    EXPECT_EQ(single.NextSelected(LIT_FIRST), 2);
    EXPECT_EQ(single.NextSelected(2), LIT_NONE);
    single.Select(LIT_NONE, false);
    EXPECT_EQ(single.NextSelected(LIT_FIRST), LIT_NONE);

    ListItems multiple(SelectionMode::Multiple);
    for (const char* t : {"a", "b", "c"}) {
        multiple.Insert(LIT_END, t);
    }
    multiple.Select(0, true);
    multiple.Select(2, true);
    EXPECT_EQ(multiple.NextSelected(LIT_FIRST), 0);
    EXPECT_EQ(multiple.NextSelected(0), 2);
}

TEST(ListItemsCursor, FollowsItsItemAndScrollsIntoView) {
    ListItems list;
    for (int i = 0; i < 10; ++i) {
        list.Insert(LIT_END, std::to_string(i));
    }
    list.Select(9, true);
    list.ScrollToCursor(4);
    EXPECT_EQ(list.topIndex(), 6);
    list.Delete(9);
    EXPECT_EQ(list.cursor(), 8);
    list.Insert(0, "new");
    EXPECT_EQ(list.cursor(), 9);
    list.SetCursor(2);
    list.ScrollToCursor(4);
    EXPECT_EQ(list.topIndex(), 2);
    list.DeleteAll();
    EXPECT_EQ(list.cursor(), LIT_NONE);
}

TEST(ListItemsSearch, MatchesExactPrefixOrSubstringAndWraps) {
    ListItems list;
    for (const char* t : {"README.TXT", "readme.bak", "notes"}) {
        list.Insert(LIT_END, t);
    }
    EXPECT_EQ(list.Search("readme.txt", 0, LIT_FIRST), 0);
    EXPECT_EQ(list.Search("readme.txt", LSS_CASESENSITIVE, LIT_FIRST), LIT_NONE);
    EXPECT_EQ(list.Search("READ", LSS_PREFIX, 0), 1);
    EXPECT_EQ(list.Search("read", LSS_PREFIX, 1), 0);
    EXPECT_EQ(list.Search("OTE", LSS_SUBSTRING, LIT_FIRST), 2);
}

}  // namespace
}  // namespace pm::controls
