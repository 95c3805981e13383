// Building file list records: names, paths, sizes, dates and the detail text.
#include "panels/file_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "record_fixtures.h"

namespace {

using paneltest::EntryDate;
using paneltest::MakeEntry;

struct DetailCase {
    const char* what;
    ULONG attributes;
    EntryDate date;
    ULONG dateFormat;
    const char* expected;
};

const DetailCase kDetailCases[] = {
    {"read-only archived, 14:07",
     FILE_READONLY | FILE_ARCHIVED,
     {1999, 3, 5, 14, 7},
     0,
     "r--a   3-05-99   2:07p  "},
    {"all attribute letters",
     FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED,
     {1999, 3, 5, 9, 5},
     0,
     "rhsa   3-05-99   9:05a  "},
    {"midnight", 0, {1999, 3, 5, 0, 0}, 0, "----   3-05-99  12:00a  "},
    {"noon", 0, {1999, 3, 5, 12, 0}, 0, "----   3-05-99  12:00p  "},
    {"21:59", 0, {1999, 3, 5, 21, 59}, 0, "----   3-05-99   9:59p  "},
    {"22:00", 0, {1999, 3, 5, 22, 0}, 0, "----   3-05-99  10:00p  "},
    {"11:30", 0, {1999, 3, 5, 11, 30}, 0, "----   3-05-99  11:30a  "},
    {"month-day-year", 0, {1999, 3, 5}, 0, "----   3-05-99  12:00a  "},
    {"day-month-year", 0, {1999, 3, 5}, 1, "----   5-03-99  12:00a  "},
    {"year-month-day", 0, {1999, 3, 5}, 2, "----  99-03-05  12:00a  "},
    {"year-day-month", 0, {1999, 3, 5}, 3, "----  99-05-03  12:00a  "},
    {"unknown order is year-day-month", 0, {1999, 3, 5}, 7, "----  99-05-03  12:00a  "},
    {"two-digit month and day", 0, {2001, 10, 12}, 0, "----  10-12-01  12:00a  "},
    {"day-month-year, day 25", 0, {2001, 11, 25}, 1, "----  25-11-01  12:00a  "},
    {"year 2000", 0, {2000, 1, 1}, 2, "----  00-01-01  12:00a  "},
    {"after 2079: last two digits", 0, {2085, 6, 9}, 2, "----  85-06-09  12:00a  "},
    // The platform's link bit is no attribute letter.
    {"link", FILE_LINK, {1999, 3, 5}, 0, "----   3-05-99  12:00a  "},
};

TEST(FileRecordTest, DetailText) {
    for (const DetailCase& c : kDetailCases) {
        FileRecord record{};
        ASSERT_EQ(
            BuildFileRecord(record, MakeEntry("F.TXT", c.attributes, 0, c.date), "", c.dateFormat),
            RecordBuilt::kYes);
        EXPECT_STREQ(record.detailText, c.expected) << c.what;
        EXPECT_EQ(record.detailTextRef, record.detailText);
    }
}

struct PathCase {
    const char* what;
    const char* directory;
    const char* name;
    ULONG attributes;
    const char* displayName;
    const char* fullPath;
};

const PathCase kPathCases[] = {
    {"file at the root", "", "README", 0, "README", "\\README"},
    {"file below", "\\OS2\\SYSTEM", "A.DLL", 0, "A.DLL", "\\OS2\\SYSTEM\\A.DLL"},
    {"directory gets a backslash", "\\WORK", "DOCS", FILE_DIRECTORY, "DOCS\\", "\\WORK\\DOCS"},
    {"parent of a second level", "\\A\\B", "..", FILE_DIRECTORY, "..\\", "\\A"},
    {"parent of a first level", "\\A", "..", FILE_DIRECTORY, "..\\", ""},
    {"dot file", "\\HOME", ".profile", FILE_HIDDEN, ".profile", "\\HOME\\.profile"},
};

TEST(FileRecordTest, NamesAndPaths) {
    for (const PathCase& c : kPathCases) {
        FileRecord record{};
        ASSERT_EQ(BuildFileRecord(record, MakeEntry(c.name, c.attributes, 0), c.directory, 0),
                  RecordBuilt::kYes)
            << c.what;
        EXPECT_STREQ(record.displayName, c.displayName) << c.what;
        EXPECT_STREQ(record.fullPath, c.fullPath) << c.what;
        EXPECT_EQ(record.nameRef, record.displayName);
        EXPECT_EQ(record.core.pszText, record.displayName);
        EXPECT_EQ(record.core.pszName, record.displayName);
        EXPECT_EQ(record.core.pszTree, record.displayName);
        EXPECT_EQ(record.core.flRecordAttr, CRA_RECORDREADONLY | CRA_COLLAPSED);
    }
}

TEST(FileRecordTest, DotBuildsNoRecord) {
    FileRecord record{};
    EXPECT_EQ(BuildFileRecord(record, MakeEntry(".", FILE_DIRECTORY, 0), "\\A", 0),
              RecordBuilt::kNo);
}

// An entry whose path would not fit is listed with its name and size, and a
// path that no path of a real file can equal; a path that fits exactly is
// its own.
TEST(FileRecordTest, OverlongPathsAreListedWithTheTooLongPath) {
    std::string deep = "\\" + std::string(250, 'D');
    FileRecord record{};
    ASSERT_EQ(BuildFileRecord(record, MakeEntry("LONGNAME.TXT", 0, 7), deep.c_str(), 0),
              RecordBuilt::kYes);
    EXPECT_STREQ(record.displayName, "LONGNAME.TXT");
    EXPECT_EQ(record.size, 7u);
    EXPECT_TRUE(PathTooLong(record.fullPath));
    EXPECT_EQ(std::strlen(record.fullPath), size_t{CCHMAXPATH});

    FileRecord fits{};
    std::string name(CCHMAXPATH - deep.size() - 1, 'N');
    ASSERT_EQ(BuildFileRecord(fits, MakeEntry(name.c_str(), 0, 0), deep.c_str(), 0),
              RecordBuilt::kYes);
    EXPECT_EQ(fits.fullPath, deep + "\\" + name);
    EXPECT_FALSE(PathTooLong(fits.fullPath));
}

TEST(FileRecordTest, SizeIsSixtyFourBitAndDateFieldsAreTwoDigit) {
    FileRecord record{};
    BuildFileRecord(record, MakeEntry("BIG.ISO", 0, 5'000'000'000ULL, {2003, 7, 31, 23, 58, 59}),
                    "", 0);
    EXPECT_EQ(record.size, 5'000'000'000ULL);
    EXPECT_EQ(record.year, 3);
    EXPECT_EQ(record.month, 7);
    EXPECT_EQ(record.day, 31);
    EXPECT_EQ(record.hour, 23);
    EXPECT_EQ(record.minute, 58);
    EXPECT_EQ(record.twoSeconds, 29);

    BuildFileRecord(record, MakeEntry("OLD.TXT", 0, 0, {1998, 1, 1}), "", 0);
    EXPECT_EQ(record.year, 98);
}

TEST(FileRecordTest, ParentDirectoryPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"\\A\\B", "\\A"}, {"\\A", ""}, {"", ""}, {"\\A\\B\\C", "\\A\\B"}};
    for (const auto& [path, parent] : cases) {
        CHAR result[kPathBufferSize];
        ParentDirectoryPath(path, result);
        EXPECT_STREQ(result, parent) << path;
    }
}

}  // namespace
