// Copy and move runs of the marked records of the file pane, started as the
// copy and move dialogs start them: target names, destinations, the
// questions, the errors, the marks and what the panes show afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "copy_fixture.h"
#include "panels/window_parts.h"

namespace {

using testsupport::CopyFixture;

// Adds nothing to CopyFixture. Each test builds its drives and marks, then runs one request at a
// time.
class CopyEngineTest : public CopyFixture {};

TEST_F(CopyEngineTest, TargetNamesFollowTheEditPatternAndTheDestination) {
    struct Case {
        const char* name;
        const char* pattern;
        const char* destination;
        const char* target;
    };
    // "*" keeps LETTER.TXT as it is, and "*.BAK" swaps only the extension. A lower-case drive
    // letter reaches the same directory as an upper-case one.
    const Case cases[] = {
        {"keeps the name at a root", "*", "D:\\", "d/LETTER.TXT"},
        {"renames at a root", "*.BAK", "D:\\", "d/LETTER.BAK"},
        {"keeps the name in a directory", "*", "D:\\WORK", "d/WORK/LETTER.TXT"},
        {"renames in a directory", "*.BAK", "D:\\WORK", "d/WORK/LETTER.BAK"},
        {"a lower-case drive letter", "*", "d:\\WORK", "d/WORK/LETTER.TXT"},
    };
    MakeFile("c/docs/LETTER.TXT", "dear");
    MakeDirectory("d/WORK");
    StartWith("D:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes its own target first, so a file left by an earlier case cannot pass
        // the check. Targets are relative to the parent of the C: root.
        std::filesystem::remove(DriveRoot('C').parent_path() / c.target);
        Mark({"LETTER.TXT"});
        Run(Request(CopyKind::kCopy, c.destination, c.pattern));
        EXPECT_EQ(Read(c.target), "dear");
        EXPECT_FALSE(Marked("LETTER.TXT")) << "what was copied loses its mark";
        // A copy leaves the source untouched.
        EXPECT_EQ(Read("c/docs/LETTER.TXT"), "dear");
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(CopyEngineTest, CopyIntoTheShownDirectoryRefillsTheListAndElsewhereOnlyTheDestinationLine) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/B.TXT", "b");
    MakeDirectory("d/OUT");
    StartWith("D:\\OUT");
    // The cursor is put on B.TXT first, so the test can check that a refill puts it back there.
    Send(Files(), CM_SETRECORDEMPHASIS, MPFROMP(&FindRecord(Files(), "B.TXT")->core),
         MPFROM2SHORT(TRUE, static_cast<USHORT>(CRA_CURSORED)));

    Mark({"A.TXT"});
    // D:\OUT is not the directory the list shows. The list keeps its rows, and only the
    // destination status line names D:\OUT.
    Run(Request(CopyKind::kCopy, "D:\\OUT"));
    EXPECT_EQ(Read("d/OUT/A.TXT"), "a");
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\", "A.TXT", "B.TXT"}));
    EXPECT_NE(Text(StatusLineWindow(State(), 1)).find("Destination: D:\\OUT"), std::string::npos);

    Mark({"A.TXT"});
    // Copying into the shown directory refills the list, which is why A.BAK appears. The
    // destination is given as c:\DOCS with a lower-case drive letter.
    Run(Request(CopyKind::kCopy, "c:\\DOCS", "*.BAK"));
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\", "A.BAK", "A.TXT", "B.TXT"}));
    EXPECT_TRUE(FindRecord(Files(), "B.TXT")->core.flRecordAttr & CRA_CURSORED)
        << "the cursor returns to the entry it was on";
}

// The list shows directories first, so a move of marked files and a
// directory meets the directory first: the notice, and the run ends at once,
// with no refresh and every record still marked.
TEST_F(CopyEngineTest, AMoveRefusesADirectoryWithTheNoticeAndEndsAtOnce) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/DOCS/inner.txt", "i");
    StartWith("D:\\");
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Notice!"), MBID_OK);
    // A.TXT is marked too but never reached, because the directory is met first.
    Mark({"A.TXT", "DOCS\\"});
    Run(Request(CopyKind::kMove, "D:\\"));

    const std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The MOVE operation is not available for directory trees.\nTo Move directory tree "
              "structures, first Copy the tree and then delete the original.");
    EXPECT_EQ(boxes[0].id, 508u);
    // The low byte holds the button and icon bits.
    EXPECT_EQ(boxes[0].style & 0x00FF, MB_OK | MB_WARNING);
    EXPECT_TRUE(Exists("c/docs/DOCS/inner.txt"));
    EXPECT_TRUE(Exists("c/docs/A.TXT")) << "never reached";
    EXPECT_FALSE(Exists("d/DOCS"));
    EXPECT_TRUE(Marked("DOCS\\"));
    EXPECT_TRUE(Marked("A.TXT"));
}

TEST_F(CopyEngineTest, AMoveLeavesTheParentRecordOutAndRefillsTheList) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/keep.txt", "k");
    StartWith("D:\\");
    Mark({"..\\", "A.TXT"});
    Run(Request(CopyKind::kMove, "D:\\"));
    EXPECT_EQ(Read("d/A.TXT"), "a");
    EXPECT_TRUE(Exists("c/keep.txt"));
    EXPECT_TRUE(BoxTexts().empty()) << "no notice for the parent record";
    // After the move, the refilled list holds only the parent record.
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\"}));
}

TEST_F(CopyEngineTest, AMissingDestinationIsCreatedOnlyWhenTheUserAgrees) {
    struct Case {
        const char* name;
        const char* destination;
        ULONG answer;
        std::vector<std::string> boxes;
        const char* created;  // or nullptr
    };
    const std::string question = "WARNING!: Path not found!\nCreate Target Directory?";
    const Case cases[] = {
        {"OK creates the last component", "D:\\NEW", MBID_OK, {question}, "d/NEW/A.TXT"},
        {"Cancel reports the path",
         "D:\\NEW",
         MBID_CANCEL,
         {question, "ERROR!: Path not Found!"},
         nullptr},
        {"a missing parent is not created",
         "D:\\NO\\NEW",
         MBID_OK,
         {question, "ERROR!: Path not Found!"},
         nullptr},
    };
    MakeFile("c/docs/A.TXT", "a");
    StartWith("D:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no D:\NEW.
        std::filesystem::remove_all(DriveRoot('D') / "NEW");
        // Resetting per case makes BoxTexts list only this case's boxes.
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
        pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), c.answer);
        // The error box, if it comes, is answered with Cancel.
        pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_CANCEL);
        Mark({"A.TXT"});
        Run(Request(CopyKind::kCopy, c.destination));
        EXPECT_EQ(BoxTexts(), c.boxes);
        // The first box of every case is the question, with the query style.
        EXPECT_EQ(pm::ShownMessageBoxes()[0].style & 0x00F0, MB_QUERY);
        if (c.created)
            EXPECT_EQ(Read(c.created), "a");
        else
            EXPECT_FALSE(Exists("d/NEW")) << "nothing created";
        // A.TXT keeps its mark exactly when nothing was copied.
        EXPECT_EQ(Marked("A.TXT"), c.created == nullptr);
        // D:\NO is never made, so only a missing last component can be created.
        EXPECT_FALSE(Exists("d/NO"));
    }
}

TEST_F(CopyEngineTest, AnExistingTargetIsReplacedOnlyWhenAllowedAndNeverWhenReadOnly) {
    struct Case {
        const char* name;
        USHORT option;
        bool readOnly;
        std::optional<ULONG> answer;
        std::vector<std::string> boxes;
        const char* after;
    };
    const std::string question =
        "WARNING!: \"A.TXT\"\nThis File already exists.\n\nDo you wish to overwrite it?";
    const Case cases[] = {
        {"asked and declined", kCopyAsk, false, MBID_CANCEL, {question}, "old"},
        {"asked and agreed", kCopyAsk, false, MBID_OK, {question}, "new"},
        {"replaced without asking", kCopyReplaceExisting, false, std::nullopt, {}, "new"},
        {"read-only with replace",
         kCopyReplaceExisting,
         true,
         MBID_CANCEL,
         {"ERROR!: Access Denied!"},
         "old"},
        {"read-only when asking", kCopyAsk, true, MBID_CANCEL, {"ERROR!: Access Denied!"}, "old"},
    };
    MakeFile("c/docs/A.TXT", "new");
    StartWith("D:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path target = DriveRoot('D') / "A.TXT";
        // Restores write permission first, because a read-only target left by the previous case
        // could not be rewritten.
        if (std::filesystem::exists(target))
            chmod(target.c_str(), 0644);
        MakeFile("d/A.TXT", "old");
        if (c.readOnly)
            chmod(target.c_str(), 0444);
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
        // The replace-without-asking case arranges no answer, since no box is expected.
        if (c.answer)
            pm::AnswerNextMessageBox(*c.answer);
        Mark({"A.TXT"});
        Run(Request(CopyKind::kCopy, "D:\\", "*", c.option));
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(Read("d/A.TXT"), c.after);
        // The mark stays only when the old content survives.
        EXPECT_EQ(Marked("A.TXT"), std::string(c.after) == "old");
        // Read-only cases show only the error box, so the default-button check applies to the
        // question alone.
        if (!c.boxes.empty() && !c.readOnly) {
            EXPECT_EQ(pm::ShownMessageBoxes()[0].style & 0x0F00, MB_DEFBUTTON2)
                << "Cancel is the default";
        }
    }
}

TEST_F(CopyEngineTest, NothingMarkedSaysSo) {
    MakeFile("c/docs/A.TXT", "a");
    StartWith("D:\\");
    Run(Request(CopyKind::kCopy, "D:\\"));
    // With nothing marked, the only result is this box.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR!: No Files Selected!"}));
}

TEST_F(CopyEngineTest, ADirectoryIsCopiedAsAWholeTreeAfterTheQuestion) {
    MakeFile("c/docs/TREE/a.txt", "a");
    // A hidden file, and further down a hidden directory, must come along with the tree.
    MakeFile("c/docs/TREE/.hidden.txt", "h");
    MakeFile("c/docs/TREE/SUB/deep/b.txt", "b");
    MakeFile("c/docs/TREE/.git/config", "g");
    MakeDirectory("c/docs/TREE/EMPTY");
    StartWith("D:\\");
    const std::string question =
        "WARNING!: \"TREE\"\nThis Directory may contain Files\n and/or other Directories which "
        "may also contain Files.\n\nDo you wish to recreate this directory and all of it's "
        "contents?";

    // The first run declines the question, so nothing is created and TREE stays marked.
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_CANCEL);
    Mark({"TREE\\"});
    Run(Request(CopyKind::kCopy, "D:\\"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{question}));
    EXPECT_FALSE(Exists("d/TREE"));
    EXPECT_TRUE(Marked("TREE\\"));

    pm::ResetMessageBoxHooks();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    // TREE is still marked from the declined run, so this run copies it.
    Run(Request(CopyKind::kCopy, "D:\\"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{question}));
    EXPECT_EQ(Read("d/TREE/a.txt"), "a");
    EXPECT_EQ(Read("d/TREE/.hidden.txt"), "h");
    EXPECT_EQ(Read("d/TREE/SUB/deep/b.txt"), "b");
    EXPECT_EQ(Read("d/TREE/.git/config"), "g") << "hidden directories are copied too";
    EXPECT_TRUE(std::filesystem::is_directory(DriveRoot('D') / "TREE" / "EMPTY"));
    EXPECT_FALSE(Marked("TREE\\"));
}

TEST_F(CopyEngineTest, ATreeCopiedIntoItsOwnSubdirectoryLeavesTheCopyOut) {
    MakeFile("c/A/one.txt", "1");
    MakeFile("c/A/SUB/two.txt", "2");
    MakeFile("c/A/OTHER/three.txt", "3");
    // The destination C:\A\SUB lies inside the marked tree A.
    StartWith("C:\\A\\SUB", "C:\\");
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Mark({"A\\"});
    Run(Request(CopyKind::kCopy, "C:\\A\\SUB"));
    EXPECT_EQ(Read("c/A/SUB/A/one.txt"), "1");
    EXPECT_EQ(Read("c/A/SUB/A/OTHER/three.txt"), "3");
    EXPECT_EQ(Read("c/A/SUB/A/SUB/two.txt"), "2");
    EXPECT_FALSE(Exists("c/A/SUB/A/SUB/A")) << "the copy is not copied into itself";
    EXPECT_FALSE(Marked("A\\"));
}

TEST_F(CopyEngineTest, AnExistingTopDirectoryOfATreeCopyIsReportedAndTheRunGoesOn) {
    MakeFile("c/docs/TREE/a.txt", "a");
    MakeFile("c/docs/Z.TXT", "z");
    // D:\TREE already exists, so the tree's top directory cannot be created.
    MakeDirectory("d/TREE");
    StartWith("D:\\");
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Mark({"TREE\\", "Z.TXT"});
    Run(Request(CopyKind::kCopy, "D:\\"));
    // Two boxes appear: the tree question first, then the error.
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts().back(), "ERROR!: Access Denied!");
    // The failed tree keeps its mark, while Z.TXT after it is still copied and unmarked.
    EXPECT_TRUE(Marked("TREE\\"));
    EXPECT_EQ(Read("d/Z.TXT"), "z");
    EXPECT_FALSE(Marked("Z.TXT"));
}

// A move within one drive renames: the very same file arrives, no copy is
// made; an existing target follows the same question as a copy.
TEST_F(CopyEngineTest, AMoveWithinOneDriveRenames) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/B.TXT", "new");
    MakeFile("c/OUT/B.TXT", "old");
    StartWith("C:\\OUT");
    struct stat before;
    // The same inode before and after shows a rename, not a copy.
    ASSERT_EQ(stat((DriveRoot('C') / "docs" / "A.TXT").c_str(), &before), 0);
    // The overwrite question for B.TXT is answered OK, so the old file is replaced.
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Mark({"A.TXT", "B.TXT"});
    Run(Request(CopyKind::kMove, "C:\\OUT"));
    struct stat after;
    ASSERT_EQ(stat((DriveRoot('C') / "OUT" / "A.TXT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read("c/OUT/B.TXT"), "new");
    EXPECT_FALSE(Exists("c/docs/A.TXT"));
    EXPECT_FALSE(Exists("c/docs/B.TXT"));
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\"}));
}

TEST_F(CopyEngineTest, AMoveAcrossDrivesCopiesThenDeletesTheSources) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/B.TXT", "b");
    StartWith("D:\\");
    Mark({"A.TXT", "B.TXT"});
    Run(Request(CopyKind::kMove, "D:\\"));
    EXPECT_EQ(Read("d/A.TXT"), "a");
    EXPECT_EQ(Read("d/B.TXT"), "b");
    EXPECT_FALSE(Exists("c/docs/A.TXT"));
    EXPECT_FALSE(Exists("c/docs/B.TXT"));
    // A move across drives raises no question and no error.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\"}));
}

}  // namespace
