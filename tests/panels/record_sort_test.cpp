// The file list's four orders, both directions, and their building blocks.
#include "panels/record_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record_fixtures.h"

namespace {

using paneltest::EntryDate;
using paneltest::MakeRecord;

TEST(RecordSortTest, CompareNamesFoldsLettersAndComparesUnsignedBytes) {
    EXPECT_EQ(CompareNames("readme.TXT", "README.txt"), 0);
    EXPECT_LT(CompareNames("abc", "ABD"), 0);
    EXPECT_EQ(CompareNames("b", "a"), 1);
    // Directory names carry their backslash: A-B sorts before A.
    EXPECT_LT(CompareNames("A-B\\", "A\\"), 0);
    EXPECT_LT(CompareNames("..\\", "0DIR\\"), 0);
    // Bytes above 0x7F sort after ASCII letters.
    EXPECT_GT(CompareNames("\xC3\xA9t\xC3\xA9", "zebra"), 0);
    EXPECT_LT(CompareNames("ab", "abc"), 0);
}

TEST(RecordSortTest, NameExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"REPORT.TXT", "TXT"}, {"a.tar.gz", "gz"}, {".profile", ""},
        {"NOEXT", ""},         {"TRAIL.", ""},     {".config.old", "old"}};
    for (const auto& [name, extension] : cases)
        EXPECT_STREQ(NameExtension(name), extension) << name;
}

TEST(RecordSortTest, DatesOfTheNextCenturyAreLater) {
    FileRecord older = MakeRecord("A", 0, 0, {1998, 12, 31, 23, 59});
    FileRecord newer = MakeRecord("B", 0, 0, {2003, 1, 1});
    EXPECT_EQ(CompareDates(newer, older), 1);
    EXPECT_EQ(CompareDates(older, newer), -1);
    FileRecord sameMinute = MakeRecord("C", 0, 0, {1998, 12, 31, 23, 59, 40});
    EXPECT_EQ(CompareDates(older, sameMinute), 0) << "seconds are not compared";
    FileRecord nextCentury = MakeRecord("D", 0, 0, {2085, 1, 1});
    EXPECT_EQ(CompareDates(nextCentury, newer), 1);
}

struct OrderCase {
    USHORT sortKind;
    std::vector<std::string> expected;
};

// Two directories (one is ".."), four files with distinct sizes, dates and
// extensions, and one file equal to another in every key but the name.
std::vector<FileRecord> SampleRecords() {
    return {
        MakeRecord("..", FILE_DIRECTORY, 0, {2001, 1, 1}),
        MakeRecord("ZDIR", FILE_DIRECTORY, 0, {1990, 1, 1}),
        MakeRecord("ADIR", FILE_DIRECTORY, 0, {2010, 1, 1}),
        MakeRecord("b.txt", 0, 300, {1998, 6, 1}),
        MakeRecord("C.DOC", 0, 5'000'000'000ULL, {2003, 6, 1}),
        MakeRecord("a.zip", 0, 20, {1985, 6, 1}),
        MakeRecord(".profile", FILE_HIDDEN, 1, {2020, 6, 1}),
    };
}

const OrderCase kOrderCases[] = {
    {kSortNameAscending, {"..\\", "ADIR\\", "ZDIR\\", ".profile", "a.zip", "b.txt", "C.DOC"}},
    {kSortNameDescending, {"ZDIR\\", "ADIR\\", "..\\", "C.DOC", "b.txt", "a.zip", ".profile"}},
    {kSortAgeAscending, {"ZDIR\\", "..\\", "ADIR\\", "a.zip", "b.txt", "C.DOC", ".profile"}},
    {kSortAgeDescending, {"ADIR\\", "..\\", "ZDIR\\", ".profile", "C.DOC", "b.txt", "a.zip"}},
    {kSortSizeAscending, {"..\\", "ADIR\\", "ZDIR\\", ".profile", "a.zip", "b.txt", "C.DOC"}},
    {kSortSizeDescending, {"..\\", "ADIR\\", "ZDIR\\", "C.DOC", "b.txt", "a.zip", ".profile"}},
    {kSortExtensionAscending, {"..\\", "ADIR\\", "ZDIR\\", ".profile", "C.DOC", "b.txt", "a.zip"}},
    {kSortExtensionDescending, {"..\\", "ADIR\\", "ZDIR\\", "a.zip", "b.txt", "C.DOC", ".profile"}},
};

TEST(RecordSortTest, EveryOrderKeepsDirectoriesFirst) {
    for (const OrderCase& c : kOrderCases) {
        std::vector<FileRecord> records = SampleRecords();
        SortOrder order = SortOrderOf(c.sortKind);
        ASSERT_NE(order.comparison, nullptr);
        PVOID direction = MPFROMLONG(static_cast<ULONG>(order.direction));
        std::vector<FileRecord*> sorted;
        for (FileRecord& record : records)
            sorted.push_back(&record);
        std::stable_sort(sorted.begin(), sorted.end(), [&](FileRecord* left, FileRecord* right) {
            return order.comparison(&left->core, &right->core, direction) < 0;
        });
        std::vector<std::string> names;
        for (FileRecord* record : sorted)
            names.push_back(record->displayName);
        EXPECT_EQ(names, c.expected) << "sort kind " << c.sortKind;
    }
}

TEST(RecordSortTest, EqualKeysCompareEqual) {
    FileRecord left = MakeRecord("ONE.TXT", 0, 100, {2001, 2, 3, 4, 5, 6});
    FileRecord right = MakeRecord("TWO.TXT", 0, 100, {2001, 2, 3, 4, 5, 58});
    for (PFNCNRSORT comparison : {CompareByAge, CompareBySize, CompareByExtension}) {
        for (SortDirection direction : {SortDirection::kAscending, SortDirection::kDescending})
            EXPECT_EQ(
                comparison(&left.core, &right.core, MPFROMLONG(static_cast<ULONG>(direction))), 0);
    }
}

TEST(RecordSortTest, CodesOutsideOneToEightSortNothing) {
    EXPECT_EQ(SortOrderOf(0).comparison, nullptr);
    EXPECT_EQ(SortOrderOf(9).comparison, nullptr);
    EXPECT_EQ(SortOrderOf(kSortSizeDescending).comparison, CompareBySize);
    EXPECT_EQ(SortOrderOf(kSortSizeDescending).direction, SortDirection::kDescending);
}

}  // namespace
