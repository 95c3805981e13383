// Create Directory and Rename File or Directory on the whole program: the
// fields as they open, keyboard use, the root rule, wildcard renames, the
// destination and source following a renamed directory, and typed names
// that are refused before anything changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "file_dialog_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace resources;
using filedialogtest::FileDialogTest;
using filedialogtest::kCreateDirectoryCommand;
using filedialogtest::kRenameCommand;

class CreateDirectoryTest : public FileDialogTest {};

TEST_F(CreateDirectoryTest, KeyboardOnlyCreatesInTheRootWithOneBackslash) {
    StartAt("C:\\", "D:\\");
    HWND dialog = OpenDialog(kCreateDirectoryCommand, kCreateDialogId);
    EXPECT_EQ(Field(dialog, kCreateName), "");
    TypeAndEnter("NEWDIR");  // Enter in the field accepts the name...
    EXPECT_TRUE(IsOpen(dialog));
    Enter();  // ...and Enter again creates
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_TRUE(fs::is_directory(Host("NEWDIR")));
    EXPECT_NE(FindRecord(State().fileContainer, "NEWDIR\\"), nullptr);
    EXPECT_NE(FindRecord(State().treeContainer, "NEWDIR"), nullptr);
    EXPECT_EQ(State().relocateName, "NEWDIR\\");
}

TEST_F(CreateDirectoryTest, CreatesInsideTheSourceDirectory) {
    MakeDirectory("c/work");
    StartAt("C:\\work", "D:\\");
    HWND dialog = OpenDialog(kCreateDirectoryCommand, kCreateDialogId);
    pm::dialog::testing::SetControlText(dialog, kCreateName, "inner");
    Press(dialog, kCreateCreate);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_TRUE(fs::is_directory(Host("work/inner")));
}

struct BadName {
    const char* label;
    std::string typed;
    const char* error;
};

class TypedNameRefusedTest : public FileDialogTest,
                             public ::testing::WithParamInterface<BadName> {};

TEST_P(TypedNameRefusedTest, CreateShowsTheErrorStaysOpenAndChangesNothing) {
    StartAt("C:\\", "D:\\");
    auto before = RecordNames(State().fileContainer);
    HWND dialog = OpenDialog(kCreateDirectoryCommand, kCreateDialogId);
    pm::dialog::testing::SetControlText(dialog, kCreateName, GetParam().typed);
    Press(dialog, kCreateCreate);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{GetParam().error});
    Press(dialog, kCreateCancel);
    EXPECT_EQ(RecordNames(State().fileContainer), before);
}

TEST_P(TypedNameRefusedTest, RenameShowsTheErrorStaysOpenAndKeepsTheFile) {
    MakeFile("c/keep.txt", "k");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"keep.txt"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, GetParam().typed);
    Press(dialog, kRenameOk);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{GetParam().error});
    Press(dialog, kRenameCancel);
    EXPECT_TRUE(fs::exists(Host("keep.txt")));
}

INSTANTIATE_TEST_SUITE_P(Names, TypedNameRefusedTest,
                         ::testing::Values(BadName{"Empty", "", "Invalid Name!"},
                                           BadName{"Dot", ".", "Invalid Name!"},
                                           BadName{"DotDot", "..", "Invalid Name!"},
                                           BadName{"Separator", "a\\b", "Invalid Name!"},
                                           BadName{"Pipe", "a|b", "Invalid Name!"},
                                           BadName{"TooLong", std::string(300, 'x'),
                                                   "Path/Filename Exceeded Maximum Length!"}),
                         [](const ::testing::TestParamInfo<BadName>& info) {
                             return info.param.label;
                         });

TEST_F(CreateDirectoryTest, AnExistingNameIsReportedAndTheDialogStaysOpen) {
    MakeDirectory("c/there");
    StartAt("C:\\", "D:\\");
    HWND dialog = OpenDialog(kCreateDirectoryCommand, kCreateDialogId);
    pm::dialog::testing::SetControlText(dialog, kCreateName, "there");
    Press(dialog, kCreateCreate);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Access Denied!"});
    Press(dialog, kCreateCancel);
    EXPECT_FALSE(IsOpen(dialog));
}

class RenameTest : public FileDialogTest {};

TEST_F(RenameTest, OpensOnTheFirstMarkedRecordAndAWildcardTakesItsCharacters) {
    MakeFile("c/README.TXT", "r");
    MakeFile("c/zother.txt", "o");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"README.TXT", "zother.txt"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    EXPECT_EQ(Field(dialog, kRenameCurrentName), "README.TXT");
    EXPECT_EQ(Field(dialog, kRenameNewName), "README.TXT");
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, "*.BAK");
    Press(dialog, kRenameOk);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_TRUE(fs::exists(Host("README.BAK")));
    EXPECT_FALSE(fs::exists(Host("README.TXT")));
    EXPECT_TRUE(fs::exists(Host("zother.txt")));
    EXPECT_EQ(State().relocateName, "README.BAK");
}

TEST_F(RenameTest, KeyboardOnlyRenamesADirectoryWithoutItsBackslash) {
    MakeDirectory("c/old");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"old\\"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    EXPECT_EQ(Field(dialog, kRenameCurrentName), "old");
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, "");
    TypeAndEnter("new");
    Enter();
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_TRUE(fs::is_directory(Host("new")));
    EXPECT_NE(FindRecord(State().fileContainer, "new\\"), nullptr);
}

struct FollowCase {
    const char* label;
    const char* source;
    const char* destination;
    const char* renamedDir;  // host path below C:
    const char* newName;
    const char* expectedDestination;
};

class RenameFollowTest : public FileDialogTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(RenameFollowTest, TheDestinationInsideARenamedDirectoryFollowsIt) {
    const FollowCase& c = GetParam();
    MakeDirectory(std::string("c/") + c.renamedDir + "/OLD");
    StartAt(c.source, c.destination);
    fs::path renamed = fs::path(c.renamedDir);
    MarkInFiles({renamed.filename().string() + "\\"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, c.newName);
    Press(dialog, kRenameOk);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(State().destinationPath, c.expectedDestination);
    EXPECT_TRUE(fs::is_directory(Host((renamed.parent_path() / c.newName / "OLD").string())));
}

INSTANTIATE_TEST_SUITE_P(
    Directories, RenameFollowTest,
    ::testing::Values(
        FollowCase{"AtTheRoot", "C:\\", "C:\\DOCS\\OLD", "DOCS", "PAPERS", "C:\\PAPERS\\OLD"},
        FollowCase{"Deeper", "C:\\top", "C:\\top\\DOCS\\OLD", "top/DOCS", "PAPERS",
                   "C:\\top\\PAPERS\\OLD"},
        FollowCase{"DestinationIsTheDirectory", "C:\\", "C:\\DOCS", "DOCS", "PAPERS", "C:\\PAPERS"},
        FollowCase{"NeighbourStays", "C:\\", "C:\\DOCSX", "DOCS", "PAPERS", "C:\\DOCSX"}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.label; });

TEST_F(RenameTest, RenamingTheSourceDirectoryInTheTreeMovesTheSourceWithIt) {
    MakeDirectory("c/DOCS/OLD");
    MakeFile("c/DOCS/OLD/a.txt", "a");
    StartAt("C:\\DOCS\\OLD", "D:\\");
    Mark(State().treeContainer, "DOCS");
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    EXPECT_EQ(Field(dialog, kRenameCurrentName), "DOCS");
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, "PAPERS");
    Press(dialog, kRenameOk);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(State().sourcePath, "C:\\PAPERS\\OLD");
    EXPECT_EQ(Text(State().fileTitle), "C:\\PAPERS\\OLD");
    EXPECT_NE(FindRecord(State().fileContainer, "a.txt"), nullptr);
}

TEST_F(RenameTest, ATargetThatExistsIsRefusedAndNothingIsReplaced) {
    MakeFile("c/a.txt", "first");
    MakeFile("c/b.txt", "second");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, "b.txt");
    Press(dialog, kRenameOk);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Access Denied!"});
    Press(dialog, kRenameCancel);
    EXPECT_TRUE(fs::exists(Host("a.txt")));
    EXPECT_EQ(fs::file_size(Host("b.txt")), 6u);
}

TEST_F(RenameTest, TheParentRecordAloneGivesNothingToRename) {
    MakeDirectory("c/work");
    StartAt("C:\\work", "D:\\");
    MarkInFiles({"..\\"});
    HWND dialog = OpenDialog(kRenameCommand, kRenameDialogId);
    EXPECT_EQ(Field(dialog, kRenameCurrentName), "");
    EXPECT_EQ(Field(dialog, kRenameNewName), "");
    pm::dialog::testing::SetControlText(dialog, kRenameNewName, "elsewhere");
    Press(dialog, kRenameOk);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_TRUE(fs::is_directory(Host("work")));
    EXPECT_FALSE(fs::exists(Host("elsewhere")));
}

}  // namespace
