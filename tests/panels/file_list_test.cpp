// The file list on a real container: what Fill lists and how, the columns,
// sorting, views and totals.
#include "panels/file_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "container_window_fixture.h"

namespace {

using paneltest::kDriveC;

constexpr ULONG kDirectoriesOnly = FILE_DIRECTORY;
constexpr ULONG kEverything = FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM;

class FileListTest : public paneltest::ContainerWindowTest {
  protected:
    std::vector<std::string> FillNames(PCSZ path, ULONG filter) {
        list_.SetDirectory(path, kDriveC);
        list_.Fill(filter);
        return Names();
    }

    FileList list_{Container(), kDriveC};
};

TEST_F(FileListTest, RootHasNoDotEntriesAndDirectoriesEndInABackslash) {
    MakeFile("b.txt");
    MakeFile("A.TXT");
    MakeDirectory("DOCS");
    EXPECT_EQ(FillNames(nullptr, kDirectoriesOnly),
              (std::vector<std::string>{"DOCS\\", "A.TXT", "b.txt"}));
    FileRecord* docs = FindRecord("DOCS\\");
    ASSERT_NE(docs, nullptr);
    EXPECT_STREQ(docs->fullPath, "\\DOCS");
    EXPECT_STREQ(FindRecord("b.txt")->fullPath, "\\b.txt");
}

TEST_F(FileListTest, EmptySubdirectoryHoldsOnlyItsParent) {
    MakeDirectory("E");
    MakeDirectory("A/B");
    const std::pair<PCSZ, PCSZ> cases[] = {{"\\E", ""}, {"\\A\\B", "\\A"}};
    for (const auto& [path, parent] : cases) {
        EXPECT_EQ(FillNames(path, kDirectoriesOnly), (std::vector<std::string>{"..\\"})) << path;
        ASSERT_FALSE(Records().empty());
        EXPECT_STREQ(Records()[0]->fullPath, parent) << path;
    }
}

TEST_F(FileListTest, FilterDecidesHiddenSystemAndDirectories) {
    MakeFile("plain.txt");
    MakeFile("locked.txt");
    MakeFile(".profile");
    MakeFile("IBMBIO.COM");
    MakeDirectory("SUB");
    SetAttributes("C:\\locked.txt", FILE_READONLY | FILE_ARCHIVED);
    SetAttributes("C:\\IBMBIO.COM", FILE_SYSTEM);
    if (HasFailure())
        GTEST_SKIP() << "the file system keeps no DOS attributes here";

    struct FilterCase {
        ULONG filter;
        std::set<std::string> names;
    };
    const FilterCase cases[] = {
        {0, {"plain.txt", "locked.txt"}},
        {FILE_HIDDEN, {"plain.txt", "locked.txt", ".profile"}},
        {FILE_SYSTEM, {"plain.txt", "locked.txt", "IBMBIO.COM"}},
        {FILE_DIRECTORY, {"plain.txt", "locked.txt", "SUB\\"}},
        {kEverything, {"plain.txt", "locked.txt", ".profile", "IBMBIO.COM", "SUB\\"}},
    };
    for (const FilterCase& c : cases) {
        std::vector<std::string> names = FillNames(nullptr, c.filter);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.names)
            << "filter " << c.filter;
    }
    FillNames(nullptr, kEverything);
    EXPECT_EQ(std::string(FindRecord("locked.txt")->detailText).substr(0, 4), "r--a");
    EXPECT_EQ(std::string(FindRecord("IBMBIO.COM")->detailText).substr(0, 4), "--s-");
    EXPECT_EQ(std::string(FindRecord(".profile")->detailText).substr(0, 4), "-h--");
}

TEST_F(FileListTest, ManyBatchesAreAllListedAndSortedOnce) {
    for (int i = 0; i < 250; ++i)
        MakeFile("F" + std::to_string(1000 - i) + ".DAT", static_cast<ULONGLONG>(i));
    std::vector<std::string> names = FillNames(nullptr, kDirectoriesOnly);
    ASSERT_EQ(names.size(), 250u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(CursoredRecord(), Records().front()) << "Home puts the cursor on the first record";
}

TEST_F(FileListTest, TenThousandEntries) {
    for (int i = 0; i < 10000; ++i)
        MakeFile("N" + std::to_string(i));
    list_.SetDirectory(nullptr, kDriveC);
    list_.Fill(kDirectoriesOnly);
    EXPECT_EQ(list_.DirectoryTotals().count, 10000u);
}

TEST_F(FileListTest, TotalsCountEveryRecordAndSumSixtyFourBitSizes) {
    MakeFile("SUB/BIG.ISO", 5'000'000'000ULL);
    MakeFile("SUB/SMALL.TXT", 10);
    MakeDirectory("SUB/INNER");
    list_.SetDirectory("\\SUB", kDriveC);
    list_.Fill(kDirectoriesOnly);
    ListTotals totals = list_.DirectoryTotals();
    EXPECT_EQ(totals.count, 4u) << ".., INNER, BIG.ISO, SMALL.TXT";
    EXPECT_EQ(totals.bytes, 5'000'000'010ULL);
    EXPECT_EQ(FindRecord("BIG.ISO")->size, 5'000'000'000ULL);
}

TEST_F(FileListTest, ColumnsAreRebuiltByEveryFill) {
    MakeFile("A.TXT");
    for (int fill = 0; fill < 2; ++fill) {
        list_.Clear();
        list_.Fill(kDirectoriesOnly);
    }
    struct Column {
        std::string title;
        ULONG data;
        ULONG titleFlags;
        ULONG offset;
    };
    const Column expected[] = {
        {"File Name", CFA_STRING | CFA_OWNER | CFA_LEFT | CFA_HORZSEPARATOR,
         CFA_LEFT | CFA_FITITLEREADONLY, offsetof(FileRecord, nameRef)},
        {"File Size", CFA_ULONGLONG | CFA_RIGHT | CFA_HORZSEPARATOR,
         CFA_CENTER | CFA_FITITLEREADONLY, offsetof(FileRecord, size)},
        {"Attrib    Date     Time", CFA_STRING | CFA_LEFT | CFA_HORZSEPARATOR,
         CFA_LEFT | CFA_FITITLEREADONLY, offsetof(FileRecord, detailTextRef)},
    };
    auto* column = static_cast<PFIELDINFO>(PVOIDFROMMR(
        WinSendMsg(Container(), CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))));
    for (const Column& want : expected) {
        ASSERT_NE(column, nullptr) << want.title;
        EXPECT_EQ(static_cast<PCSZ>(column->pTitleData), want.title);
        EXPECT_EQ(column->flData, want.data) << want.title;
        EXPECT_EQ(column->flTitle, want.titleFlags) << want.title;
        EXPECT_EQ(column->offStruct, want.offset) << want.title;
        column = static_cast<PFIELDINFO>(PVOIDFROMMR(WinSendMsg(
            Container(), CM_QUERYDETAILFIELDINFO, MPFROMP(column), MPFROMSHORT(CMA_NEXT))));
    }
    EXPECT_EQ(column, nullptr) << "three columns, not six";

    list_.Clear();
    EXPECT_EQ(PVOIDFROMMR(
                  WinSendMsg(Container(), CM_QUERYDETAILFIELDINFO, MPVOID, MPFROMSHORT(CMA_FIRST))),
              nullptr);
    EXPECT_TRUE(Records().empty());
}

TEST_F(FileListTest, SortOrderAppliesNowAndToLaterFills) {
    MakeFile("SMALL.TXT", 1);
    MakeFile("LARGE.TXT", 3000);
    MakeFile("MEDIUM.TXT", 200);
    MakeDirectory("ZDIR");
    MakeDirectory("ADIR");
    FillNames(nullptr, kDirectoriesOnly);
    list_.SetSort(kSortSizeDescending);
    const std::vector<std::string> bySizeDescending{"ADIR\\", "ZDIR\\", "LARGE.TXT", "MEDIUM.TXT",
                                                    "SMALL.TXT"};
    EXPECT_EQ(Names(), bySizeDescending);
    EXPECT_EQ(FillNames(nullptr, kDirectoriesOnly), bySizeDescending);
    EXPECT_EQ(list_.CurrentSortKind(), kSortSizeDescending);
}

TEST_F(FileListTest, ViewsAndIcons) {
    MakeFile("NOTE.TXT");
    MakeDirectory("DOCS");
    const std::pair<ULONG, ULONG> views[] = {
        {kViewDetails, CV_DETAIL},
        {kViewDetailsWithTitles, CV_DETAIL | CA_DETAILSVIEWTITLES},
        {kViewText, CV_TEXT | CV_FLOW | CA_OWNERDRAW},
        {kViewSingleColumn, CV_TEXT | CA_OWNERDRAW},
        {kViewIcons, CV_NAME | CV_FLOW | CA_OWNERDRAW},
    };
    for (const auto& [code, attributes] : views) {
        list_.SetView(code);
        CNRINFO info{};
        WinSendMsg(Container(), CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof(info)));
        EXPECT_EQ(info.flWindowAttr, attributes) << "view " << code;
    }
    list_.SetView(3);
    EXPECT_EQ(list_.ViewAttributes(), CV_NAME | CV_FLOW | CA_OWNERDRAW) << "unknown code";

    FillNames(nullptr, kDirectoriesOnly);
    for (FileRecord* record : Records()) {
        EXPECT_NE(record->core.hptrIcon, NULLHANDLE) << record->displayName;
        EXPECT_EQ(record->core.hptrMiniIcon, record->core.hptrIcon);
    }
    list_.SetView(kViewDetails);
    FillNames(nullptr, kDirectoriesOnly);
    for (FileRecord* record : Records())
        EXPECT_EQ(record->core.hptrIcon, NULLHANDLE) << "icons only in the icons view";
}

TEST_F(FileListTest, SetDirectoryMakesTheDriveCurrentAndTakesTheRootParent) {
    MakeFile("TOP.TXT");
    EXPECT_EQ(FillNames("\\..", kDirectoriesOnly), (std::vector<std::string>{"TOP.TXT"}));
    EXPECT_STREQ(list_.DirectoryPath(), "");
    ULONG drive = 0;
    ULONG map = 0;
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, kDriveC);
}

TEST_F(FileListTest, MissingDirectoryLeavesTheListEmpty) {
    EXPECT_TRUE(FillNames("\\GONE", kEverything).empty());
    EXPECT_EQ(list_.DirectoryTotals().count, 0u);
}

TEST_F(FileListTest, LinksAreListedLikeTheirTargets) {
    MakeFile("REAL/INSIDE.TXT", 42);
    std::filesystem::create_directory_symlink(DriveRoot() / "REAL", DriveRoot() / "LINKDIR");
    std::filesystem::create_symlink(DriveRoot() / "REAL" / "INSIDE.TXT", DriveRoot() / "LINK.TXT");
    EXPECT_EQ(FillNames(nullptr, kDirectoriesOnly),
              (std::vector<std::string>{"LINKDIR\\", "REAL\\", "LINK.TXT"}));
    FileRecord* linkedDirectory = FindRecord("LINKDIR\\");
    EXPECT_EQ(linkedDirectory->attributes & (FILE_DIRECTORY | FILE_LINK),
              FILE_DIRECTORY | FILE_LINK);
    FileRecord* linkedFile = FindRecord("LINK.TXT");
    EXPECT_EQ(linkedFile->size, 42u);
    EXPECT_EQ(linkedFile->attributes & FILE_LINK, FILE_LINK);
    EXPECT_EQ(std::string(linkedFile->detailText).substr(0, 4), "----") << "no letter for a link";
}

}  // namespace
