// The view, sort and filter commands on the whole program: the file list
// they leave, the menu bar's marks, the selection line and the cursor.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <ctime>
#include <filesystem>

#include "app_fixture.h"
#include "fileops/workers.h"
#include "mainwin/view_marks.h"
#include "panels/container_queries.h"
#include "panels/file_list.h"
#include "panels/settings_effects_impl.h"
#include "panels/status_lines.h"

namespace {

constexpr USHORT kViewItems[] = {kDetailsViewItem, kDetailHeadingsItem, kIconsViewItem,
                                 kFlowedViewItem, kNameViewItem};
constexpr USHORT kSortItems[] = {4206, 4208, 4207, 4209, 4214, 4216, 4215, 4217};

// At the root of C: beside "start\": two directories and three files of
// different names, extensions, sizes and ages.
class ViewModesTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        MakeDirectory("c/sub");
        MakeFileOf("c/c.aa", 30, 2001);
        MakeFileOf("c/a.zz", 10, 2021);
        MakeFileOf("c/b.mm", 20, 2011);
    }

    void MakeFileOf(const std::string& path, size_t size, int year) {
        MakeFile(path, std::string(size, 'x'));
        std::tm time{};
        time.tm_year = year - 1900;
        time.tm_mon = 5;
        time.tm_mday = 1;
        time.tm_hour = 12;
        timespec times[2] = {{std::mktime(&time), 0}, {std::mktime(&time), 0}};
        std::string host = (DriveRoot('C') / path.substr(2)).string();
        ASSERT_EQ(utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
    }

    void PutCursorOn(const std::string& name) {
        FileRecord* record = FindRecord(State().fileContainer, name);
        ASSERT_NE(record, nullptr) << name;
        Send(State().fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(TRUE, CRA_CURSORED));
    }
    void Mark(const std::string& name) {
        FileRecord* record = FindRecord(State().fileContainer, name);
        ASSERT_NE(record, nullptr) << name;
        Send(State().fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(TRUE, CRA_SELECTED));
    }
    std::string Cursored() const {
        FileRecord* record = CursoredRecord(State().fileContainer);
        return record ? record->displayName : "";
    }
    bool Listed(const std::string& name) const { return FindRecord(State().fileContainer, name); }
    // The command, then every thread it started is through.
    void Choose(USHORT item) {
        Command(item);
        Settle();
    }
    bool Checked(USHORT item) const { return MenuItemChecked(State().menu, item); }
    bool Disabled(USHORT item) const {
        return WinSendMsg(State().menu, MM_QUERYITEMATTR, MPFROM2SHORT(item, TRUE),
                          MPFROMSHORT(MIA_DISABLED)) != 0;
    }
    std::string Line2() const { return Text(WinWindowFromID(State().frame, kStatusLine2Id)); }
    ULONG ViewAttributes() const {
        CNRINFO info{};
        Send(State().fileContainer, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
        return info.flWindowAttr;
    }
    AppState& State() const { return const_cast<ViewModesTest*>(this)->AppTest::State(); }
};

// Each view in turn, from the details view with headings: its code, its
// marks (the headings item usable only in the plain details view), its
// container view, and whether it lists the directory anew (a file made
// meanwhile shows, the marked file's mark and the selection line are gone)
// or keeps the list as it was. The cursor stays on its record either way.
TEST_F(ViewModesTest, EachViewSetsItsCodeMarksAndContainerView) {
    struct Case {
        USHORT item;
        ULONG code;
        ULONG containerView;
        bool refills;
    };
    const Case cases[] = {
        {kDetailsViewItem, kViewDetails, CV_DETAIL, false},
        {kIconsViewItem, kViewIcons, CV_NAME | CV_FLOW, true},
        {kFlowedViewItem, kViewText, CV_TEXT | CV_FLOW, false},
        {kNameViewItem, kViewSingleColumn, CV_TEXT, false},
    };
    constexpr ULONG kViewBits = CV_DETAIL | CV_TEXT | CV_NAME | CV_FLOW | CA_DETAILSVIEWTITLES;
    Start();
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Mark("b.mm");
        PutCursorOn("c.aa");
        std::string madeFile = "new" + std::to_string(++made) + ".txt";
        MakeFile("c/" + madeFile);
        Choose(c.item);
        EXPECT_EQ(State().settings.view, c.code);
        for (USHORT item : kViewItems)
            EXPECT_EQ(Checked(item), item == c.item) << item;
        EXPECT_EQ(Disabled(kDetailHeadingsItem), c.item != kDetailsViewItem);
        EXPECT_EQ(ViewAttributes() & kViewBits, c.containerView);
        EXPECT_EQ(Listed(madeFile), c.refills);
        EXPECT_EQ(Line2().find(" 1 of ") == std::string::npos, c.refills) << Line2();
        EXPECT_EQ(Cursored(), "c.aa");
    }
}

// The headings item alone switches between the two details views.
TEST_F(ViewModesTest, DetailHeadingsTogglesBetweenViewsTwoAndOne) {
    Start();
    for (ULONG expected : {kViewDetails, kViewDetailsWithTitles, kViewDetails}) {
        Choose(kDetailHeadingsItem);
        EXPECT_EQ(State().settings.view, expected);
        EXPECT_EQ(Checked(kDetailHeadingsItem), expected == kViewDetailsWithTitles);
        EXPECT_TRUE(Checked(kDetailsViewItem));
        EXPECT_NE(ViewAttributes() & CV_DETAIL, 0u);
        EXPECT_EQ((ViewAttributes() & CA_DETAILSVIEWTITLES) != 0,
                  expected == kViewDetailsWithTitles);
    }
}

// Every sort from every other: the code, one mark among the eight, the order
// (directories always first; by size and extension in name order), and the
// cursor on the record it was on.
TEST_F(ViewModesTest, EachSortOrdersTheListMarksItsItemAndKeepsTheCursor) {
    struct Case {
        USHORT item;
        ULONG code;
        std::vector<std::string> directories;  // empty: any order
        std::vector<std::string> files;
    };
    const std::vector<std::string> nameOrder = {"start\\", "sub\\"};
    const std::vector<std::string> reversed = {"sub\\", "start\\"};
    const Case cases[] = {
        {4214, 5, reversed, {"c.aa", "b.mm", "a.zz"}},
        {4208, 2, {}, {"c.aa", "b.mm", "a.zz"}},
        {4216, 6, {}, {"a.zz", "b.mm", "c.aa"}},
        {4207, 3, nameOrder, {"a.zz", "b.mm", "c.aa"}},
        {4215, 7, nameOrder, {"c.aa", "b.mm", "a.zz"}},
        {4209, 4, nameOrder, {"c.aa", "b.mm", "a.zz"}},
        {4217, 8, nameOrder, {"a.zz", "b.mm", "c.aa"}},
        {4206, 1, nameOrder, {"a.zz", "b.mm", "c.aa"}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        PutCursorOn("a.zz");
        Choose(c.item);
        EXPECT_EQ(State().settings.sort, c.code);
        for (USHORT item : kSortItems)
            EXPECT_EQ(Checked(item), item == c.item) << item;
        std::vector<std::string> names = RecordNames(State().fileContainer);
        ASSERT_EQ(names.size(), 5u);
        std::vector<std::string> directories(names.begin(), names.begin() + 2);
        std::vector<std::string> files(names.begin() + 2, names.end());
        if (c.directories.empty())
            EXPECT_TRUE(directories == nameOrder || directories == reversed);
        else
            EXPECT_EQ(directories, c.directories);
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(Cursored(), "a.zz");
    }
}

// Hidden files are names beginning with "."; a system file carries the DOS
// attribute. Turning a filter off also drops bit 0x08 of the stored mask;
// each change lists anew from the first record with no file marked.
TEST_F(ViewModesTest, FiltersChangeTheMaskRelistAndMark) {
    MakeFile("c/.hidden");
    MakeFile("c/system.sys");
    std::string systemPath = (DriveRoot('C') / "system.sys").string();
    ASSERT_EQ(setxattr(systemPath.c_str(), "user.DOSATTRIB", "0x4", 3, 0), 0);
    PutProfileNumber("Filters", 0x3F);
    Start();
    struct Case {
        USHORT item;
        ULONG mask;
        bool hiddenListed;
        bool systemListed;
    };
    const Case cases[] = {
        {kShowHiddenFilesItem, 0x35, false, true}, {kShowHiddenFilesItem, 0x37, true, true},
        {kShowSystemFilesItem, 0x33, true, false}, {kShowHiddenFilesItem, 0x31, false, false},
        {kShowSystemFilesItem, 0x35, false, true},
    };
    ASSERT_TRUE(Listed(".hidden"));
    ASSERT_TRUE(Listed("system.sys"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Mark("a.zz");
        Choose(c.item);
        EXPECT_EQ(State().settings.filters, c.mask);
        EXPECT_EQ(Listed(".hidden"), c.hiddenListed);
        EXPECT_EQ(Listed("system.sys"), c.systemListed);
        EXPECT_EQ(Checked(kShowHiddenFilesItem), (c.mask & 0x02) != 0);
        EXPECT_EQ(Checked(kShowSystemFilesItem), (c.mask & 0x04) != 0);
        EXPECT_EQ(FirstSelectedRecord(State().fileContainer), nullptr);
        EXPECT_EQ(Line2().rfind("Source: ", 0), 0u);
        EXPECT_EQ(Line2().find(" of "), std::string::npos) << Line2();
    }
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileNumber("Filters"), 0x35u);
}

// A copy holds BusyLock: every view, sort and filter command is refused and
// changes nothing.
TEST_F(ViewModesTest, ARunningCopyRefusesThemAll) {
    Start();
    ASSERT_EQ(DosRequestMutexSem(State().busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    for (USHORT item : {kIconsViewItem, kShowHiddenFilesItem, USHORT{4215}})
        Choose(item);
    DosReleaseMutexSem(State().busyLock);
    EXPECT_EQ(State().settings.view, kViewDetailsWithTitles);
    EXPECT_EQ(State().settings.sort, 1u);
    EXPECT_EQ(State().settings.filters, 0x37u);
    EXPECT_TRUE(Checked(kShowHiddenFilesItem));
}

}  // namespace
