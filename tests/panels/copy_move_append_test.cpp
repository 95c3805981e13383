// Copy Files, Move Files and Append Files on the whole program with the
// real engine: the fields as they open, keyboard use, the lists without the
// ".." record, items taken out, the beep of an empty list, and the append
// target chosen from the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dos/beep_hook.h"
#include "file_dialog_fixture.h"
#include "panels/container_queries.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace resources;
using filedialogtest::FileDialogTest;
using filedialogtest::kAppendCommand;
using filedialogtest::kCopyCommand;
using filedialogtest::kMoveCommand;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

class CopyMoveAppendTest : public FileDialogTest {
  protected:
    fs::path OnD(const std::string& relative) const { return DriveRoot('D') / relative; }
};

TEST_F(CopyMoveAppendTest, CopyOpensOnTheDestinationAndEnterEnterCopies) {
    MakeFile("c/a.txt", "alpha");
    MakeFile("c/b.txt", "beta");
    MakeDirectory("d/backup");
    StartAt("C:\\", "D:\\backup");
    MarkInFiles({"a.txt", "b.txt"});
    HWND dialog = OpenDialog(kCopyCommand, kCopyDialogId);
    EXPECT_EQ(Field(dialog, kCopyDestination), "D:\\backup");
    EXPECT_EQ(Field(dialog, kCopyPattern), "*");
    EXPECT_EQ(WinQueryButtonCheckstate(dialog, kCopyReplace), 0);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, kCopyPattern));
    Enter();  // Accept Path/Name moves the focus to OK...
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), WinWindowFromID(dialog, kCopyOk));
    Enter();  // ...and OK starts the copy
    EXPECT_FALSE(IsOpen(dialog));
    Idle();
    EXPECT_EQ(Contents(OnD("backup/a.txt")), "alpha");
    EXPECT_EQ(Contents(OnD("backup/b.txt")), "beta");
    EXPECT_TRUE(fs::exists(Host("a.txt")));
}

TEST_F(CopyMoveAppendTest, CopyWithAPatternAndReplaceOverwritesWithoutAsking) {
    MakeFile("c/README.TXT", "new");
    MakeFile("d/README.BAK", "old");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"README.TXT"});
    HWND dialog = OpenDialog(kCopyCommand, kCopyDialogId);
    pm::dialog::testing::SetControlText(dialog, kCopyPattern, "*.BAK");
    Press(dialog, kCopyReplace);
    Press(dialog, kCopyOk);
    Idle();
    EXPECT_EQ(Contents(OnD("README.BAK")), "new");
}

TEST_F(CopyMoveAppendTest, MoveListsWithoutTheParentAndTakesOnlyWhatStays) {
    MakeDirectory("c/work");
    MakeFile("c/work/a.txt", "a");
    MakeFile("c/work/b.txt", "b");
    MakeFile("c/work/c.txt", "c");
    StartAt("C:\\work", "D:\\");
    MarkInFiles({"..\\", "a.txt", "b.txt", "c.txt"});
    HWND dialog = OpenDialog(kMoveCommand, kMoveDialogId);
    EXPECT_EQ(Field(dialog, kMoveDestination), "D:\\");
    EXPECT_EQ(ListItems(dialog, kMoveList), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EnterListItem(dialog, kMoveList, 1);
    EXPECT_EQ(ListItems(dialog, kMoveList), (std::vector<std::string>{"a.txt", "c.txt"}));
    Press(dialog, kMoveMove);
    EXPECT_FALSE(IsOpen(dialog));
    Idle();
    EXPECT_TRUE(fs::exists(OnD("a.txt")));
    EXPECT_TRUE(fs::exists(OnD("c.txt")));
    EXPECT_FALSE(fs::exists(OnD("b.txt")));
    EXPECT_TRUE(fs::exists(Host("work/b.txt")));
    EXPECT_FALSE(fs::exists(Host("work/a.txt")));
    EXPECT_TRUE(fs::is_directory(Host("work")));
}

TEST_F(CopyMoveAppendTest, MoveOfAnEmptiedListBeepsAndMovesNothing) {
    MakeFile("c/a.txt", "a");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(kMoveCommand, kMoveDialogId);
    EnterListItem(dialog, kMoveList, 0);
    dos::ClearRecordedBeeps();
    Press(dialog, kMoveMove);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(dos::RecordedBeeps(), (std::vector<dos::BeepRecord>{{100, 50}}));
    EXPECT_TRUE(fs::exists(Host("a.txt")));
    EXPECT_FALSE(fs::exists(OnD("a.txt")));
}

struct PresetCase {
    const char* label;
    const char* destination;
    const char* expected;
};

class AppendPresetTest : public CopyMoveAppendTest,
                         public ::testing::WithParamInterface<PresetCase> {};

TEST_P(AppendPresetTest, TheTargetIsPresetInTheDestination) {
    MakeDirectory("d/WORK");
    MakeFile("c/a.txt", "a");
    StartAt("C:\\", GetParam().destination);
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(kAppendCommand, kAppendDialogId);
    EXPECT_EQ(Field(dialog, kAppendTarget), GetParam().expected);
    EXPECT_EQ(WinQueryButtonCheckstate(dialog, kAppendDeleteSources), 0);
    Press(dialog, kAppendCancel);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AppendPresetTest,
    ::testing::Values(PresetCase{"Root", "D:\\", "D:\\BVappend.txt"},
                      PresetCase{"Directory", "D:\\WORK", "D:\\WORK\\BVappend.txt"}),
    [](const ::testing::TestParamInfo<PresetCase>& info) { return info.param.label; });

TEST_F(CopyMoveAppendTest, AppendsInListOrderBehindSeparatorLines) {
    MakeFile("c/A.TXT", "first\n");
    MakeFile("c/B.TXT", "second\n");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"A.TXT", "B.TXT"});
    HWND dialog = OpenDialog(kAppendCommand, kAppendDialogId);
    EXPECT_EQ(ListItems(dialog, kAppendList), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    Press(dialog, kAppendAppend);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(Contents(OnD("BVappend.txt")),
              "\n\n+-+-+-+-+-A.TXT-+-+-+-+-+\nfirst\n\n\n+-+-+-+-+-B.TXT-+-+-+-+-+\nsecond\n");
    EXPECT_TRUE(fs::exists(Host("A.TXT")));
    EXPECT_EQ(FirstSelectedRecord(State().fileContainer), nullptr);
}

TEST_F(CopyMoveAppendTest, ATargetChosenFromTheListLeavesItAndIsNotAppendedToItself) {
    MakeFile("c/A.TXT", "target\n");
    MakeFile("c/B.TXT", "added\n");
    StartAt("C:\\", "C:\\");
    MarkInFiles({"A.TXT", "B.TXT"});
    HWND dialog = OpenDialog(kAppendCommand, kAppendDialogId);
    EnterListItem(dialog, kAppendList, 0);
    EXPECT_EQ(Field(dialog, kAppendTarget), "C:\\A.TXT");
    EXPECT_EQ(ListItems(dialog, kAppendList), std::vector<std::string>{"B.TXT"});
    Press(dialog, kAppendDeleteSources);
    Press(dialog, kAppendAppend);
    EXPECT_EQ(Contents(Host("A.TXT")), "target\n\n\n+-+-+-+-+-B.TXT-+-+-+-+-+\nadded\n");
    EXPECT_FALSE(fs::exists(Host("B.TXT")));
    EXPECT_EQ(FindRecord(State().fileContainer, "B.TXT"), nullptr);
}

TEST_F(CopyMoveAppendTest, ATargetNameThatCannotBeIsRefusedBeforeAnythingIsWritten) {
    MakeFile("c/A.TXT", "a");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"A.TXT"});
    HWND dialog = OpenDialog(kAppendCommand, kAppendDialogId);
    pm::dialog::testing::SetControlText(dialog, kAppendTarget, "D:\\bad|name.txt");
    Press(dialog, kAppendAppend);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Invalid Name!"});
    Press(dialog, kAppendCancel);
    EXPECT_TRUE(fs::is_empty(DriveRoot('D')));
}

// Keys typed into a dialog's field belong to the dialog: the main window's
// shortcuts (Ctrl+A, Backspace to the parent) must not act behind it.
TEST_F(CopyMoveAppendTest, KeysInTheDialogLeaveTheMarksBehindItAlone) {
    MakeDirectory("c/work");
    MakeFile("c/work/a.txt", "alpha");
    MakeDirectory("d/backup");
    StartAt("C:\\work", "D:\\backup");
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(kCopyCommand, kCopyDialogId);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, kCopyDestination));
    Idle();
    pm::testhooks::PressKey(0, 'a', KC_CTRL);
    Idle();
    for (int i = 0; i < 20; ++i)
        pm::testhooks::PressKey(VK_BACKSPACE, '\b');
    Idle();
    EXPECT_EQ(State().sourcePath, "C:\\work");
    pm::dialog::testing::SetControlText(dialog, kCopyDestination, "D:\\backup");
    Press(dialog, kCopyOk);
    Idle();
    EXPECT_TRUE(ErrorTexts().empty()) << ErrorTexts().front();
    EXPECT_EQ(Contents(OnD("backup/a.txt")), "alpha");
}

}  // namespace
