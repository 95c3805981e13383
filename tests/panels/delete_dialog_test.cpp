// Confirm Delete on the whole program: files and empty directories go at
// once, a full directory only after "WARNING!", the destination and source
// leave a deleted directory, a link goes without its target, and the ".."
// record is never listed.
#include <gtest/gtest.h>

#include <filesystem>

#include "dos/beep_hook.h"
#include "file_dialog_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace resources;
using filedialogtest::FileDialogTest;
using filedialogtest::kDeleteCommand;

class DeleteDialogTest : public FileDialogTest {
  protected:
    std::vector<pm::MessageBoxRecord> Warnings() {
        std::vector<pm::MessageBoxRecord> warnings;
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes()) {
            if (box.title == "WARNING!")
                warnings.push_back(box);
        }
        return warnings;
    }
};

TEST_F(DeleteDialogTest, ListsMarkedRecordsWithoutTheParentAndDeletesThem) {
    MakeDirectory("c/work/empty");
    MakeFile("c/work/a.txt", "a");
    MakeFile("c/work/b.txt", "b");
    StartAt("C:\\work", "D:\\");
    MarkInFiles({"..\\", "a.txt", "empty\\", "b.txt"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    std::vector<std::string> items = ListItems(dialog, kDeleteList);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"a.txt", "b.txt", "empty\\"}));
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_FALSE(fs::exists(Host("work/a.txt")));
    EXPECT_FALSE(fs::exists(Host("work/b.txt")));
    EXPECT_FALSE(fs::exists(Host("work/empty")));
    EXPECT_TRUE(fs::is_directory(Host("work")));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"..\\"});
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(DeleteDialogTest, AnItemTakenOutOfTheListStaysAndLosesItsMark) {
    MakeFile("c/a.txt", "a");
    MakeFile("c/b.txt", "b");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a.txt", "b.txt"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    EnterListItem(dialog, kDeleteList, 0);
    EXPECT_EQ(ListItems(dialog, kDeleteList).size(), 1u);
    Press(dialog, kDeleteDelete);
    EXPECT_EQ(fs::exists(Host("a.txt")) + fs::exists(Host("b.txt")), 1);
}

TEST_F(DeleteDialogTest, TheSecondItemAFullDirectoryAnsweredWithCancelStopsThere) {
    MakeDirectory("c/a1empty");
    MakeFile("c/b2full/inner.txt", "i");
    MakeFile("c/c3.txt", "c");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a1empty\\", "b2full\\", "c3.txt"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    ASSERT_EQ(ListItems(dialog, kDeleteList),
              (std::vector<std::string>{"a1empty\\", "b2full\\", "c3.txt"}));
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_CANCEL);
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_FALSE(fs::exists(Host("a1empty")));
    EXPECT_TRUE(fs::exists(Host("b2full/inner.txt")));
    EXPECT_TRUE(fs::exists(Host("c3.txt")));
    std::vector<pm::MessageBoxRecord> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text,
              "\"b2full\"\nThis Directory contains Files\n and/or other Directories\nwhich may "
              "also contain Files.\n\nDo you wish to delete this directory and all of it's "
              "contents?");
    EXPECT_EQ(warnings[0].id, 508u);
    EXPECT_EQ(warnings[0].style & MB_DEFBUTTON2, MB_DEFBUTTON2);
    EXPECT_EQ(FindRecord(State().fileContainer, "a1empty\\"), nullptr);
    EXPECT_NE(FindRecord(State().fileContainer, "c3.txt"), nullptr);
    EXPECT_EQ(FindRecord(State().treeContainer, "a1empty"), nullptr);
}

TEST_F(DeleteDialogTest, AFullDirectoryGoesWhenTheWarningIsAnsweredOk) {
    MakeFile("c/full/sub/deep.txt", "d");
    MakeFile("c/full/top.txt", "t");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"full\\"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(fs::exists(Host("full")));
    EXPECT_EQ(FindRecord(State().treeContainer, "full"), nullptr);
}

TEST_F(DeleteDialogTest, ALinkGoesAndItsTargetStays) {
    MakeFile("c/target/kept.txt", "k");
    MakeFile("c/file.txt", "f");
    fs::create_directory_symlink(Host("target"), Host("dirlink"));
    fs::create_symlink(Host("file.txt"), Host("filelink"));
    StartAt("C:\\", "D:\\");
    MarkInFiles({"dirlink\\", "filelink"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("dirlink"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("filelink"))));
    EXPECT_TRUE(fs::exists(Host("target/kept.txt")));
    EXPECT_TRUE(fs::exists(Host("file.txt")));
    EXPECT_TRUE(Warnings().empty()) << "a link is never emptied";
}

struct FollowCase {
    const char* label;
    const char* source;
    const char* destination;
    bool fromTree;
    const char* deleted;  // shown name in the pane
    const char* expectedSource;
    const char* expectedDestination;
};

class DeleteFollowTest : public FileDialogTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(DeleteFollowTest, SourceAndDestinationLeaveADeletedDirectory) {
    const FollowCase& c = GetParam();
    MakeDirectory("c/gone/inner");
    MakeDirectory("c/stay");
    MakeFile("c/stay/s.txt", "s");
    StartAt(c.source, c.destination);
    Mark(c.fromTree ? State().treeContainer : State().fileContainer, c.deleted);
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(fs::exists(Host("gone")));
    EXPECT_EQ(State().sourcePath, c.expectedSource);
    EXPECT_EQ(Text(State().fileTitle), c.expectedSource);
    EXPECT_EQ(State().destinationPath, c.expectedDestination);
    EXPECT_TRUE(ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Directories, DeleteFollowTest,
    ::testing::Values(
        FollowCase{"DestinationDeleted", "C:\\", "C:\\gone", false, "gone\\", "C:\\", "C:\\"},
        FollowCase{"DestinationInsideDeleted", "C:\\", "C:\\gone\\inner", false, "gone\\", "C:\\",
                   "C:\\"},
        FollowCase{"SourceDeletedFromTheTree", "C:\\gone", "D:\\", true, "gone", "C:\\", "D:\\"},
        FollowCase{"SourceInsideDeletedFromTheTree", "C:\\gone\\inner", "D:\\", true, "gone",
                   "C:\\", "D:\\"},
        FollowCase{"NeighbourUntouched", "C:\\stay", "C:\\stay", true, "gone", "C:\\stay",
                   "C:\\stay"}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.label; });

TEST_F(DeleteDialogTest, AReadOnlyFileStopsTheDeletionWithTheError) {
    MakeFile("c/a1.txt", "a");
    MakeFile("c/b2.txt", "b");
    FILESTATUS3 status{};
    status.attrFile = FILE_READONLY;
    ASSERT_EQ(DosSetPathInfo("C:\\a1.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a1.txt", "b2.txt"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Access Denied!"});
    EXPECT_TRUE(fs::exists(Host("a1.txt")));
    EXPECT_TRUE(fs::exists(Host("b2.txt")));
}

TEST_F(DeleteDialogTest, NothingListedBeepsAndDeletesNothing) {
    MakeDirectory("c/work");
    StartAt("C:\\work", "D:\\");
    MarkInFiles({"..\\"});
    HWND dialog = OpenDialog(kDeleteCommand, kDeleteDialogId);
    EXPECT_TRUE(ListItems(dialog, kDeleteList).empty());
    dos::ClearRecordedBeeps();
    Press(dialog, kDeleteDelete);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(dos::RecordedBeeps(), (std::vector<dos::BeepRecord>{{100, 50}}));
    EXPECT_TRUE(fs::is_directory(Host("work")));
}

}  // namespace
