// What must never go wrong in a copy or move: a full disk, links, a crash
// between the copy and the delete of a move, and two runs at once.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>

#include "copy_fixture.h"
#include "dos/fault_injection.h"
#include "fileops/busy.h"
#include "fileops/copy_progress.h"
#include "fileops/empty_tree.h"
#include "fileops/tree_size.h"
#include "panels/window_parts.h"

namespace {

using testsupport::CopyFixture;

class CopyFaultsTest : public CopyFixture {
  protected:
    ~CopyFaultsTest() override {
        dos::ClearFaults();
        if (mounted_) {
            program_.reset();
            umount2(DriveRoot('D').c_str(), MNT_DETACH);
        }
    }

    // D: becomes a tmpfs of `kib` KiB; false where mounting is refused.
    bool MountSmallD(int kib) {
        MakeDirectory("d");
        const std::string options = "size=" + std::to_string(kib) + "k";
        mounted_ = mount("tmpfs", DriveRoot('D').c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted_;
    }

    std::vector<std::string> NamesIn(const std::string& hostRelative) const {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(DriveRoot('C').parent_path() / hostRelative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    bool mounted_ = false;
};

TEST_F(CopyFaultsTest, AFullDiskKeepsTheOldTargetAndLeavesNoPartialFile) {
    if (!MountSmallD(1024))
        GTEST_SKIP() << "mounting a tmpfs is refused here";
    MakeFile("c/docs/BIG.BIN", std::string(3 << 20, 'x'));
    MakeFile("d/BIG.BIN", "old");
    StartWith("D:\\");
    Mark({"BIG.BIN"});
    Run(Request(CopyKind::kCopy, "D:\\", "*", kCopyReplaceExisting));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR!: Disk is Full!"}));
    EXPECT_EQ(Read("d/BIG.BIN"), "old");
    EXPECT_EQ(NamesIn("d"), (std::vector<std::string>{"BIG.BIN"}));
    EXPECT_TRUE(Marked("BIG.BIN"));
}

TEST_F(CopyFaultsTest, AFullDiskInsideATreeCopyIsReportedOnceAndKeepsTheMark) {
    if (!MountSmallD(1024))
        GTEST_SKIP() << "mounting a tmpfs is refused here";
    for (const char* name : {"one", "two", "three", "four"})
        MakeFile(std::string("c/docs/TREE/") + name + ".bin", std::string(400 << 10, 'x'));
    MakeFile("c/docs/TREE/small.txt", "s");
    StartWith("D:\\");
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Mark({"TREE\\"});
    Run(Request(CopyKind::kCopy, "D:\\"));
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[1], "ERROR!: Disk is Full!");
    EXPECT_TRUE(Marked("TREE\\")) << "a tree copied in part is not reported as copied";
    EXPECT_EQ(Read("d/TREE/small.txt"), "s") << "the walk goes on past the failure";
    for (const std::string& name : NamesIn("d/TREE")) {
        EXPECT_EQ(name.find(".~"), std::string::npos) << "a partial file: " << name;
        if (name != "small.txt") {
            EXPECT_EQ(std::filesystem::file_size(DriveRoot('D') / "TREE" / name), 400u << 10);
        }
    }
}

// A link inside a tree is copied, deleted and measured as the link itself;
// what it points at is neither copied, deleted nor counted.
TEST_F(CopyFaultsTest, NoWalkGoesThroughALink) {
    MakeFile("c/outside/data.bin", std::string(1000, 'o'));
    MakeFile("c/docs/TREE/own.txt", "12345");
    std::filesystem::create_directory_symlink("../../outside", DriveRoot('C') / "docs/TREE/link");
    std::filesystem::create_directory_symlink("../outside", DriveRoot('C') / "docs/LINK");
    StartWith("D:\\");

    EXPECT_EQ(MeasureTree("C:\\docs\\TREE").bytes, 5u);

    pm::AnswerNextMessageBox(pm::MessageBoxTitled("WARNING!"), MBID_OK);
    Mark({"TREE\\", "LINK\\"});
    Run(Request(CopyKind::kCopy, "D:\\"));
    EXPECT_EQ(BoxTexts().size(), 1u) << "a marked link is copied without the tree question";
    EXPECT_TRUE(std::filesystem::is_symlink(DriveRoot('D') / "TREE/link"));
    EXPECT_EQ(std::filesystem::read_symlink(DriveRoot('D') / "TREE/link"), "../../outside");
    EXPECT_TRUE(std::filesystem::is_symlink(DriveRoot('D') / "LINK"));
    EXPECT_FALSE(Marked("TREE\\"));
    EXPECT_FALSE(Marked("LINK\\"));

    EXPECT_EQ(EmptyTree("C:\\docs\\TREE"), static_cast<APIRET>(NO_ERROR));
    EXPECT_TRUE(std::filesystem::is_empty(DriveRoot('C') / "docs/TREE"));
    EXPECT_EQ(Read("c/outside/data.bin").size(), 1000u) << "the link's target is untouched";

    MakeDirectory("d/MOVED");
    Mark({"LINK\\"});
    Run(Request(CopyKind::kMove, "D:\\MOVED"));
    EXPECT_TRUE(std::filesystem::is_symlink(DriveRoot('D') / "MOVED/LINK"));
    EXPECT_FALSE(Exists("c/docs/LINK"));
    EXPECT_TRUE(Exists("c/outside/data.bin"));
}

// The copy of a move across file systems must be on disk before its source
// goes: when that cannot be made sure of, the source stays.
TEST_F(CopyFaultsTest, AMoveAcrossFileSystemsKeepsTheSourceWhenTheCopyIsNotDurable) {
    MakeFile("c/docs/A.TXT", "a");
    StartWith("D:\\");
    dos::InjectFault(dos::FaultPoint::kSyncFileSystem, EIO);
    Mark({"A.TXT"});
    Run(Request(CopyKind::kMove, "D:\\"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR!: Write Fault!"}));
    EXPECT_EQ(Read("c/docs/A.TXT"), "a");
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\", "A.TXT"}))
        << "a move refills the list, which still shows the source";
}

// A second run waits for the first: while the first asks its question the
// second has done nothing; then it finds the marks the first one left.
TEST_F(CopyFaultsTest, ASecondRunWaitsForTheFirst) {
    MakeFile("c/docs/A.TXT", "new");
    MakeFile("c/docs/B.TXT", "b");
    MakeFile("d/A.TXT", "old");
    MakeDirectory("d/TWO");
    StartWith("D:\\");
    pm::AnswerUnexpectedMessageBoxes(std::nullopt);
    Mark({"A.TXT", "B.TXT"});
    StartCopyMove(State(), Request(CopyKind::kCopy, "D:\\"));
    ASSERT_TRUE(pm::WaitForMessageBoxes(1));
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Please Wait!"), MBID_OK);
    Command(4604);  // Show Directory Tree Size is refused meanwhile
    EXPECT_EQ(pm::ShownMessageBoxes().back().text, "Copy/Move Operation currently in progress!\n");
    StartCopyMove(State(), Request(CopyKind::kCopy, "D:\\TWO"));
    EXPECT_TRUE(QueryBusy(State()));
    EXPECT_TRUE(NamesIn("d/TWO").empty());
    EXPECT_EQ(pm::ShownMessageBoxes().size(), 2u);

    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_CANCEL);
    ASSERT_TRUE(pm::AnswerShownMessageBox(pm::ShownMessageBoxes()[0].hwnd, MBID_OK));
    WaitForWorkers();
    EXPECT_EQ(Read("d/A.TXT"), "new");
    EXPECT_EQ(Read("d/B.TXT"), "b");
    EXPECT_EQ(BoxTexts().back(), "ERROR!: No Files Selected!");
    EXPECT_TRUE(NamesIn("d/TWO").empty());
    EXPECT_FALSE(QueryBusy(State()));
}

TEST_F(CopyFaultsTest, ProgressShowsInTheSourceLineAndGoesAway) {
    MakeFile("c/docs/A.TXT", "a");
    StartWith("D:\\");
    const std::string ownLine = Text(StatusLineWindow(State(), 2));
    {
        CopyProgress progress(State(), CopyKind::kCopy, 3, 3000, std::chrono::seconds(0));
        progress.Starting("A.TXT", 1000);
        EXPECT_EQ(Text(StatusLineWindow(State(), 2)),
                  "Copying A.TXT: 0 of 3 files, 0 of 3,000 bytes");
        progress.Restore();
        EXPECT_EQ(Text(StatusLineWindow(State(), 2)), ownLine);
    }
    EXPECT_EQ(CopyProgressText(CopyKind::kMove, "X", 2, 1234567, std::nullopt, std::nullopt),
              "Moving X: 2 files, 1,234,567 bytes");
}

}  // namespace
