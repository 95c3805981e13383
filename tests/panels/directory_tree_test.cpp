// The directory tree on a real container: lazy levels, ShowPath, the owner's
// expand and collapse handling, and entering a directory.
#include "panels/directory_tree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "container_window_fixture.h"
#include "panels/file_list.h"
#include "state/app_state.h"

namespace {

using paneltest::kDriveC;
using NameList = std::vector<std::string>;

class DirectoryTreeTest : public paneltest::ContainerWindowTest {
  protected:
    DirectoryTreeTest() {
        // What the main window does with the tree's notifications.
        onNotify = [this](USHORT code, PVOID data) {
            auto* record = static_cast<PRECORDCORE>(data);
            if (code == CN_EXPANDTREE) {
                expansions_.push_back({AsFileRecord(record)->displayName, ProgrammaticExpansion(),
                                       WinIsWindowVisible(Container()) != FALSE});
                tree_.AfterExpand(record);
                ClearProgrammaticExpansion();
            } else if (code == CN_COLLAPSETREE) {
                tree_.CollapseDirectory(record);
            }
        };
        // \A\B\C, \A\D, \abc, \ABD, a hidden \.hide and a system \SYS, and files.
        MakeDirectory("A/B/C");
        MakeDirectory("A/D");
        MakeDirectory("abc");
        MakeDirectory("ABD");
        MakeDirectory(".hide");
        MakeDirectory("SYS");
        MakeFile("A/FILE.TXT");
        MakeFile("ROOT.TXT");
        state_.sourceDrive = kDriveC;
        state_.destinationDrive = kDriveC;
    }

    void ShowPath(PCSZ path) {
        tree_.ShowPath(kDriveC, ShowPathMode::kSource, path);
        ProcessPostedMessages();
    }

    bool IsExpanded(FileRecord* record) const {
        return (record->core.flRecordAttr & CRA_EXPANDED) != 0;
    }

    struct Expansion {
        std::string name;
        bool programmatic;
        bool containerVisible;
    };
    std::vector<Expansion> expansions_;
    AppState state_;
    DirectoryTree tree_{Container(), kDriveC, &state_};
};

TEST_F(DirectoryTreeTest, RootPathShowsTheRootLevelWithoutCursor) {
    SetAttributes("C:\\SYS", FILE_SYSTEM);
    if (HasFailure())
        GTEST_SKIP() << "the file system keeps no DOS attributes here";
    ShowPath("\\");
    EXPECT_EQ(Names(), (NameList{".hide", "A", "abc", "ABD"}))
        << "directories only, hidden ones too, system ones not, names folded";
    EXPECT_TRUE(expansions_.empty());
    EXPECT_EQ(CursoredRecord(), Records().front())
        << "no record is cursored by the path; the container's cursor rests on the first";
    FileRecord* a = FindRecord("A");
    EXPECT_STREQ(a->fullPath, "\\A");
    EXPECT_EQ(a->core.hptrIcon, tree_.Icons().collapsed);
    EXPECT_NE(tree_.Icons().collapsed, NULLHANDLE);
    EXPECT_NE(tree_.Icons().expanded, NULLHANDLE);
    EXPECT_EQ(a->core.pTreeItemDesc->hptrExpanded, tree_.Icons().expanded);
    EXPECT_STREQ(a->detailText, "");
    EXPECT_TRUE(Records(&a->core).empty()) << "levels are read only on the open path";
}

TEST_F(DirectoryTreeTest, ShowPathOpensEachLevelAndCursorsTheTarget) {
    ShowPath("\\A\\B");
    FileRecord* a = FindRecord("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Names(&a->core), (NameList{"B", "D"}));
    FileRecord* b = FindRecord("B", &a->core);
    EXPECT_STREQ(b->fullPath, "\\A\\B");
    EXPECT_EQ(Names(&b->core), (NameList{"C"}));
    EXPECT_TRUE(IsExpanded(a));
    EXPECT_TRUE(IsExpanded(b));
    EXPECT_EQ(CursoredRecord(), b);
    ASSERT_EQ(expansions_.size(), 2u);
    EXPECT_EQ(expansions_[0].name, "A");
    EXPECT_TRUE(expansions_[0].programmatic);
    EXPECT_TRUE(expansions_[1].programmatic);
    EXPECT_FALSE(expansions_[1].containerVisible) << "hidden while the tree is rebuilt";
    EXPECT_FALSE(ProgrammaticExpansion());
    EXPECT_TRUE(WinIsWindowVisible(Container()));
}

std::vector<USHORT>* keysSeen = nullptr;
PFNWP containerProc = nullptr;

MRESULT EXPENTRY KeyRecordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CHAR && keysSeen && (SHORT1FROMMP(mp1) & KC_VIRTUALKEY))
        keysSeen->push_back(SHORT2FROMMP(mp2));
    return containerProc(hwnd, msg, mp1, mp2);
}

TEST_F(DirectoryTreeTest, ShowPathStepsDownAViewportAndBack) {
    std::vector<USHORT> keys;
    keysSeen = &keys;
    containerProc = WinSubclassWindow(Container(), KeyRecordingProc);
    RECTL viewport{};
    WinSendMsg(Container(), CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
               MPFROM2SHORT(CMA_WINDOW, FALSE));
    size_t steps = static_cast<size_t>((viewport.yTop - viewport.yBottom) / 32);
    ASSERT_GT(steps, 0u);

    tree_.ShowPath(kDriveC, ShowPathMode::kSource, "\\A\\B");
    std::vector<USHORT> sent(1, VK_HOME);
    sent.insert(sent.end(), steps, VK_DOWN);
    EXPECT_EQ(keys, sent) << "Home on the first fill, then a viewport of Down keys";
    ProcessPostedMessages();
    sent.push_back(VK_DOWN);
    EXPECT_EQ(keys, sent) << "one more Down is posted";
    EXPECT_STREQ(CursoredRecord()->fullPath, "\\A\\B") << "the posted cursor comes back";

    WinSubclassWindow(Container(), containerProc);
    keysSeen = nullptr;
}

TEST_F(DirectoryTreeTest, LeafOpenedByShowPathShowsTheExpandedIcon) {
    ShowPath("\\A\\D");
    FileRecord* d = FindRecord("D", &FindRecord("A")->core);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->core.hptrIcon, tree_.Icons().expanded);
    EXPECT_EQ(FindRecord("A")->core.hptrIcon, tree_.Icons().collapsed);
}

TEST_F(DirectoryTreeTest, MissingComponentLeavesTheDeepestMatchCursored) {
    ShowPath("\\A\\X\\Y");
    EXPECT_EQ(CursoredRecord(), FindRecord("A"));
    EXPECT_TRUE(IsExpanded(FindRecord("A")));
}

TEST_F(DirectoryTreeTest, PathComparisonIgnoresCase) {
    ShowPath("\\a\\b");
    FileRecord* b = FindRecord("B", &FindRecord("A")->core);
    EXPECT_EQ(CursoredRecord(), b);
}

TEST_F(DirectoryTreeTest, ShowPathWithoutPathTakesSourceOrDestination) {
    state_.sourcePath = "C:\\A\\B";
    state_.destinationPath = "C:\\A\\D";
    tree_.ShowPath(kDriveC, ShowPathMode::kSource);
    ProcessPostedMessages();
    EXPECT_STREQ(CursoredRecord()->fullPath, "\\A\\B");
    tree_.ShowPath(kDriveC, ShowPathMode::kDestination);
    ProcessPostedMessages();
    EXPECT_STREQ(CursoredRecord()->fullPath, "\\A\\D");
}

TEST_F(DirectoryTreeTest, OpeningADirectoryClosesItsOpenSibling) {
    ShowPath("\\A\\B");
    FileRecord* abd = FindRecord("ABD");
    tree_.SetParent(&abd->core);
    tree_.FillLevel();
    WinSendMsg(Container(), CM_EXPANDTREE, MPFROMP(&abd->core), MPVOID);
    ProcessPostedMessages();
    EXPECT_FALSE(expansions_.back().programmatic) << "the user's expansion";
    FileRecord* a = FindRecord("A");
    EXPECT_FALSE(IsExpanded(a));
    EXPECT_TRUE(Records(&a->core).empty()) << "a collapsed directory keeps no children";
    EXPECT_EQ(a->core.hptrIcon, a->core.pTreeItemDesc->hptrCollapsed);
    EXPECT_EQ(CursoredRecord(), a) << "collapsing posts the cursor to the record";
    EXPECT_EQ(abd->core.hptrIcon, tree_.Icons().expanded) << "ABD has no subdirectories";
}

TEST_F(DirectoryTreeTest, CollapseRemovesChildrenInGroups) {
    for (int i = 0; i < 230; ++i)
        MakeDirectory("MANY/D" + std::to_string(i));
    ShowPath("\\MANY");
    FileRecord* many = FindRecord("MANY");
    ASSERT_EQ(Records(&many->core).size(), 230u) << "several batches under one parent";
    WinSendMsg(Container(), CM_COLLAPSETREE, MPFROMP(&many->core), MPVOID);
    ProcessPostedMessages();
    EXPECT_TRUE(Records(&many->core).empty());
    EXPECT_EQ(Names(), (NameList{".hide", "A", "abc", "ABD", "MANY", "SYS"}));
}

TEST_F(DirectoryTreeTest, EnteringADirectoryMakesItTheSource) {
    ShowPath("\\");
    FileList fileList(Container(), kDriveC);
    std::string shownSource;
    MainTreeLinks links{&state_,
                        [&](const std::string& directory) {
                            fileList.SetDirectory(directory.c_str(), state_.sourceDrive);
                            fileList.Fill(state_.settings.filters);
                        },
                        [&](PCSZ path) { shownSource = path; }};

    // The file list here shares the tree's container only to be checked; a
    // real program has two.  Entering reads the list after the tree.
    FileRecord* a = FindRecord("A");
    WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(&a->core),
               MPFROM2SHORT(TRUE, CRA_CURSORED));
    EnterDirectory(tree_, &a->core, links);
    EXPECT_EQ(state_.sourcePath, "C:\\A");
    EXPECT_EQ(shownSource, "C:\\A");
    EXPECT_STREQ(fileList.DirectoryPath(), "\\A");
    EXPECT_EQ(Names(), (NameList{"..\\", "B\\", "D\\", "FILE.TXT"}));
}

TEST_F(DirectoryTreeTest, EnterFindsTheCursoredRecordAfterTheEnteredOne) {
    ShowPath("\\");
    FileRecord* abc = FindRecord("abc");
    WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(&abc->core),
               MPFROM2SHORT(TRUE, CRA_CURSORED));
    EXPECT_EQ(tree_.DirectoryToEnter(&FindRecord("A")->core), abc);
    EXPECT_EQ(tree_.DirectoryToEnter(&FindRecord("ABD")->core), nullptr) << "no cursor after it";
}

TEST_F(DirectoryTreeTest, DialogTreeEntersOnTheDropDrive) {
    ShowPath("\\");
    FileRecord* a = FindRecord("A");
    WinSendMsg(Container(), CM_SETRECORDEMPHASIS, MPFROMP(&a->core),
               MPFROM2SHORT(TRUE, CRA_CURSORED));
    EnterDirectory(tree_, &a->core, kDriveC);
    ProcessPostedMessages();
    EXPECT_STREQ(CursoredRecord()->fullPath, "\\A");
    EXPECT_EQ(Names(&FindRecord("A")->core), (NameList{"B", "D"}));
    EXPECT_EQ(state_.sourcePath, "") << "the dialog's tree leaves the source alone";
}

TEST_F(DirectoryTreeTest, LinkedDirectoriesShowAsDirectories) {
    std::filesystem::create_directory_symlink(DriveRoot() / "A", DriveRoot() / "LINKED");
    ShowPath("\\LINKED\\B");
    FileRecord* linked = FindRecord("LINKED");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(Names(&linked->core), (NameList{"B", "D"})) << "entering a linked directory is fine";
    EXPECT_STREQ(CursoredRecord()->fullPath, "\\LINKED\\B");
}

TEST_F(DirectoryTreeTest, InUseRootParentIsNeverEntered) {
    DirRecord record{};
    FILEFINDBUF3 entry{};
    std::strcpy(entry.achName, "..");
    entry.attrFile = FILE_DIRECTORY;
    ASSERT_EQ(BuildDirRecord(record, entry, "", TreeLevel::kRoot, tree_.Icons()),
              RecordBuilt::kYes);
    EXPECT_TRUE(IsInUseRecord(record));
    EXPECT_STREQ(record.fullPath, "");
    EXPECT_EQ(record.core.hptrIcon, tree_.Icons().expanded);
    EXPECT_EQ(BuildDirRecord(record, entry, "\\A", TreeLevel::kUnderParent, tree_.Icons()),
              RecordBuilt::kNo);

    DirRecord plain{};
    FILEFINDBUF3 directory = entry;
    std::strcpy(directory.achName, "OS2");
    directory.fdateLastWrite.year = 19;  // 1999
    ASSERT_EQ(BuildDirRecord(plain, directory, "\\A", TreeLevel::kUnderParent, tree_.Icons()),
              RecordBuilt::kYes);
    EXPECT_STREQ(plain.displayName, "OS2") << "no trailing backslash in the tree";
    EXPECT_STREQ(plain.fullPath, "\\A\\OS2");
    EXPECT_EQ(plain.year, 19) << "the tree keeps the raw year";
    EXPECT_FALSE(IsInUseRecord(plain));
}

}  // namespace
