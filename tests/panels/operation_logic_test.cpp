// The path texts, clock and date fields and name checks behind the file
// operation dialogs.
#include <gtest/gtest.h>

#include <string>

#include "fileops/name_checks.h"
#include "panels/attribute_dates.h"
#include "panels/operation_paths.h"

namespace {

struct InsideCase {
    const char* text;
    const char* directory;
    bool inside;
};

class PathInsideTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PathInsideTest, ComparesWholeComponentsWithLettersFolded) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(PathIsInside(c.text, c.directory), c.inside) << c.text << " in " << c.directory;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathInsideTest,
                         ::testing::Values(InsideCase{"C:\\DOCS", "C:\\DOCS", true},
                                           InsideCase{"C:\\DOCS\\OLD", "C:\\DOCS", true},
                                           InsideCase{"c:\\docs\\old\\deeper", "C:\\DOCS", true},
                                           InsideCase{"C:\\DOCSX", "C:\\DOCS", false},
                                           InsideCase{"C:\\DOC", "C:\\DOCS", false},
                                           InsideCase{"D:\\DOCS\\OLD", "C:\\DOCS", false},
                                           InsideCase{"C:\\ANY", "C:\\", true},
                                           InsideCase{"C:\\ANY", "", false}));

TEST(OperationPaths, RenamedDirectoryCarriesWhatLiesInsideIt) {
    std::string destination = "C:\\DOCS\\OLD";
    EXPECT_TRUE(ReplacePathStart(destination, "C:\\DOCS", "C:\\PAPERS"));
    EXPECT_EQ(destination, "C:\\PAPERS\\OLD");

    std::string deeper = "C:\\WORK\\DOCS\\OLD\\X";
    EXPECT_TRUE(ReplacePathStart(deeper, "C:\\WORK\\DOCS", "C:\\WORK\\PAPERS"));
    EXPECT_EQ(deeper, "C:\\WORK\\PAPERS\\OLD\\X");

    std::string neighbour = "C:\\DOCSX\\OLD";
    EXPECT_FALSE(ReplacePathStart(neighbour, "C:\\DOCS", "C:\\PAPERS"));
    EXPECT_EQ(neighbour, "C:\\DOCSX\\OLD");
}

TEST(OperationPaths, RootsKeepOneBackslash) {
    EXPECT_EQ(ParentPathText("C:\\DIR"), "C:\\");
    EXPECT_EQ(ParentPathText("C:\\DIR\\SUB"), "C:\\DIR");
    EXPECT_EQ(DriveRelativePart("C:\\"), "");
    EXPECT_EQ(DriveRelativePart("C:\\DIR"), "\\DIR");
}

struct ClockCase {
    USHORT hour24;
    USHORT hour12;
    bool afternoon;
};

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTest, TwelveHourClockRoundTrips) {
    const ClockCase& c = GetParam();
    ClockFields clock = TwelveHourClock(c.hour24);
    EXPECT_EQ(clock.hour, c.hour12);
    EXPECT_EQ(clock.afternoon, c.afternoon);
    EXPECT_EQ(TwentyFourHour(clock), c.hour24);
}

INSTANTIATE_TEST_SUITE_P(Hours, ClockTest,
                         ::testing::Values(ClockCase{0, 12, false}, ClockCase{1, 1, false},
                                           ClockCase{11, 11, false}, ClockCase{12, 12, true},
                                           ClockCase{13, 1, true}, ClockCase{23, 11, true}));

TEST(AttributeDates, TwoDigitYearsCountFrom1980) {
    EXPECT_EQ(TwoDigitYear(1999), 99);
    EXPECT_EQ(TwoDigitYear(2026), 26);
    FDATE late = PackedDate(99, 12, 31);
    EXPECT_EQ(late.year, 19);
    EXPECT_EQ(late.month, 12);
    EXPECT_EQ(late.day, 31);
    EXPECT_EQ(PackedDate(80, 1, 1).year, 0);
    EXPECT_EQ(PackedDate(26, 7, 4).year, 46);
    FTIME noon = PackedTime(12, 30);
    EXPECT_EQ(noon.hours, 12);
    EXPECT_EQ(noon.minutes, 30);
    EXPECT_EQ(noon.twosecs, 0);
}

struct NameCase {
    std::string name;
    APIRET expected;
};

class TypedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TypedNameTest, RefusesWhatNoDirectoryEntryCanBe) {
    EXPECT_EQ(CheckTypedName(GetParam().name), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    ::testing::Values(NameCase{"README.TXT", NO_ERROR}, NameCase{"new dir", NO_ERROR},
                      NameCase{".profile", NO_ERROR}, NameCase{"", ERROR_INVALID_NAME},
                      NameCase{".", ERROR_INVALID_NAME}, NameCase{"..", ERROR_INVALID_NAME},
                      NameCase{" . ", ERROR_INVALID_NAME}, NameCase{"a\\b", ERROR_INVALID_NAME},
                      NameCase{"a/b", ERROR_INVALID_NAME}, NameCase{"*.txt", ERROR_INVALID_NAME},
                      NameCase{"what?", ERROR_INVALID_NAME}, NameCase{"a:b", ERROR_INVALID_NAME},
                      NameCase{"a|b", ERROR_INVALID_NAME}, NameCase{"a<b>", ERROR_INVALID_NAME},
                      NameCase{"say\"hi\"", ERROR_INVALID_NAME},
                      NameCase{"new\nline", ERROR_INVALID_NAME},
                      NameCase{std::string(255, 'x'), NO_ERROR},
                      NameCase{std::string(256, 'x'), ERROR_FILENAME_EXCED_RANGE}));

TEST(TypedNames, TheWholePathMustFitAPathBuffer) {
    std::string name = "NAME";
    EXPECT_EQ(CheckNewPath(name, "C:\\" + name), NO_ERROR);
    std::string longPath = "C:\\" + std::string(252, 'd') + "\\" + name;
    EXPECT_EQ(CheckNewPath(name, longPath), ERROR_FILENAME_EXCED_RANGE);
    EXPECT_EQ(CheckNewPath("", "C:\\"), ERROR_INVALID_NAME);
}

}  // namespace
