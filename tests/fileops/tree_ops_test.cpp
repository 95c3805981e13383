// Emptying and measuring trees, and the append run as the Append dialog
// calls it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "copy_fixture.h"
#include "fileops/append_run.h"
#include "fileops/empty_tree.h"
#include "fileops/tree_size.h"
#include "panels/directory_search.h"

namespace {

using testsupport::CopyFixture;

class TreeOpsTest : public CopyFixture {
  protected:
    std::vector<PRECORDCORE> Records(std::initializer_list<std::string> names) {
        std::vector<PRECORDCORE> records;
        for (const std::string& name : names)
            records.push_back(&FindRecord(Files(), name)->core);
        return records;
    }

    void Append(const std::string& target, std::initializer_list<std::string> names,
                bool deleteSources = false) {
        AppendRequest request{target, Records(names), deleteSources, Files(), State().frame};
        EXPECT_EQ(RunAppend(State(), request), AppendOutcome::kRan);
        WaitForWorkers();
    }
};

TEST_F(TreeOpsTest, EmptyTreeDeletesEverythingBelowButTheDirectory) {
    MakeFile("c/docs/X/a.txt");
    MakeFile("c/docs/X/.hidden");
    MakeFile("c/docs/X/.git/objects/ab/cdef");
    MakeFile("c/docs/X/one/two/three/four/five/six/deep.txt");
    MakeDirectory("c/docs/X/empty");
    StartWith("D:\\");
    EXPECT_EQ(EmptyTree("\\docs\\X"), static_cast<APIRET>(NO_ERROR));
    EXPECT_TRUE(std::filesystem::is_directory(DriveRoot('C') / "docs/X"));
    EXPECT_TRUE(std::filesystem::is_empty(DriveRoot('C') / "docs/X"));
}

// The platform's own read-only rule holds for root too.
TEST_F(TreeOpsTest, EmptyTreeStopsAtAReadOnlyFile) {
    MakeFile("c/docs/X/SUB/locked.txt", "l");
    MakeFile("c/docs/X/SUB/deeper/gone.txt");
    chmod((DriveRoot('C') / "docs/X/SUB/locked.txt").c_str(), 0444);
    StartWith("D:\\");
    EXPECT_EQ(EmptyTree("\\docs\\X"), static_cast<APIRET>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Read("c/docs/X/SUB/locked.txt"), "l");
    EXPECT_TRUE(Exists("c/docs/X/SUB"));
}

// Each refusal of the platform stops the walk with its code: a read-only
// directory, one its owner may not list, the current directory of a drive.
// What lies beyond the refusal is still there.
TEST_F(TreeOpsTest, EmptyTreeStopsWhereThePlatformRefuses) {
    struct Case {
        const char* name;
        mode_t mode;        // of c/docs/X/SUB
        bool subIsCurrent;  // SUB is the current directory of C:
        APIRET rc;
        std::optional<bool> subKeepsItsFile;  // none: up to the host (root may delete)
    } cases[] = {
        {"a read-only directory", 0555, false, ERROR_ACCESS_DENIED, std::nullopt},
        {"a directory its owner may not list", 0300, false, ERROR_ACCESS_DENIED, true},
        {"the current directory of the drive", 0755, true, ERROR_CURRENT_DIRECTORY, false},
    };
    StartWith("D:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFile("c/docs/X/SUB/inside.txt");
        const std::filesystem::path sub = DriveRoot('C') / "docs/X/SUB";
        ASSERT_EQ(chmod(sub.c_str(), c.mode), 0);
        if (c.subIsCurrent) {
            ASSERT_EQ(DosSetCurrentDir("C:\\docs\\X\\SUB"), static_cast<APIRET>(NO_ERROR));
        }
        EXPECT_EQ(EmptyTree("C:\\docs\\X"), c.rc);
        chmod(sub.c_str(), 0755);
        EXPECT_TRUE(Exists("c/docs/X/SUB"));
        if (c.subKeepsItsFile) {
            EXPECT_EQ(Exists("c/docs/X/SUB/inside.txt"), *c.subKeepsItsFile);
        }
        ASSERT_EQ(DosSetCurrentDir("C:\\"), static_cast<APIRET>(NO_ERROR));
    }
    EXPECT_EQ(EmptyTree("C:\\docs\\X"), static_cast<APIRET>(NO_ERROR));
    EXPECT_TRUE(std::filesystem::is_empty(DriveRoot('C') / "docs/X"));
}

// Should a link have taken a listed directory's place, emptying it empties
// nothing where the link points.
TEST_F(TreeOpsTest, EmptyTreeNamedThroughALinkEmptiesNothing) {
    MakeFile("c/elsewhere/kept.txt", "k");
    MakeDirectory("c/docs");
    std::filesystem::create_directory_symlink("../elsewhere", DriveRoot('C') / "docs/LINK");
    StartWith("D:\\");
    EXPECT_EQ(EmptyTree("C:\\docs\\LINK"), static_cast<APIRET>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Read("c/elsewhere/kept.txt"), "k");
}

// A part of the tree that cannot be read is reported, not silently left out
// of the total: a directory its owner may not list, and one too deep to be
// named within the longest path.
TEST_F(TreeOpsTest, MeasureTreeReportsThePartItCouldNotRead) {
    MakeFile("c/docs/M/counted.bin", "12345");
    MakeFile("c/docs/M/LOCKED/hidden.bin", "123");
    ASSERT_EQ(chmod((DriveRoot('C') / "docs/M/LOCKED").c_str(), 0300), 0);
    StartWith("D:\\");
    TreeTotal total = MeasureTree("C:\\docs\\M");
    chmod((DriveRoot('C') / "docs/M/LOCKED").c_str(), 0755);
    EXPECT_EQ(total.firstError, static_cast<APIRET>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(total.bytes, 5u);

    std::string deep = "c/docs/D";
    for (int level = 0; level < 6; ++level)
        deep += "/" + std::string(50, static_cast<char>('a' + level));
    MakeFile(deep + "/far.bin", "1");
    total = MeasureTree("C:\\docs\\D");
    EXPECT_EQ(total.firstError, static_cast<APIRET>(ERROR_FILENAME_EXCED_RANGE));
}

TEST_F(TreeOpsTest, TreeSizeShowsTheWholeTotalGrouped) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, ULONGLONG>> files;
        const char* total;
    };
    const Case cases[] = {
        {"an empty tree", {}, "0"},
        {"one file", {{"one.bin", 1234567}}, "1,234,567"},
        {"hidden directories count", {{".git/x", 1000}, {"a/.cache/y", 234}}, "1,234"},
        {"beyond 32 bits", {{"big.bin", 5000000000ULL}, {"sub/small", 1}}, "5,000,000,001"},
    };
    StartWith("D:\\");
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string directory = "T" + std::to_string(++round);
        MakeDirectory("c/docs/" + directory);
        for (const auto& [name, size] : c.files) {
            MakeFile("c/docs/" + directory + "/" + name);
            // Sparse: the size without the blocks.
            ASSERT_EQ(truncate((DriveRoot('C') / "docs" / directory / name).c_str(),
                               static_cast<off_t>(size)),
                      0);
        }
        pm::ResetMessageBoxHooks();
        pm::AnswerNextMessageBox(pm::MessageBoxTitled("Tree Size"), MBID_OK);
        TreeSize(State(), ("\\docs\\" + directory).c_str());
        ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
        const pm::MessageBoxRecord box = pm::ShownMessageBoxes()[0];
        EXPECT_EQ(box.text, "\"C:\\docs\\" + directory +
                                "\"\nThis Directory structure contains\n " + c.total + " bytes.");
        EXPECT_EQ(box.id, 508u);
        EXPECT_EQ(box.style & 0x00FF, MB_OK | MB_NOICON);
    }
}

TEST_F(TreeOpsTest, SumFileSizesCountsOnlyTheFilesDirectlyInTheDirectory) {
    MakeFile("c/docs/S/a", "123");
    MakeFile("c/docs/S/.b", "45");
    MakeFile("c/docs/S/sub/c", "6789");
    StartWith("D:\\");
    DirectorySearch search;
    EXPECT_EQ(SumFileSizes("C:\\docs\\S", search), 5u);
    EXPECT_EQ(SumFileSizes("C:\\docs\\missing", search), 0u);
}

TEST_F(TreeOpsTest, AppendJoinsTheFilesByteForByteAndASecondAppendAddsToTheEnd) {
    MakeFile("c/docs/A.TXT", "alpha\r\n");
    MakeFile("c/docs/B.TXT", std::string("b\0eta", 5));
    MakeDirectory("d/WORK");
    StartWith("D:\\WORK");
    EXPECT_EQ(PathInDestination(State(), kDefaultAppendName), "D:\\WORK\\BVappend.txt");
    Mark({"A.TXT", "B.TXT"});
    Append("D:\\WORK\\BVappend.txt", {"A.TXT", "B.TXT"});
    const std::string first =
        "\n\n+-+-+-+-+-A.TXT-+-+-+-+-+\nalpha\r\n"
        "\n\n+-+-+-+-+-B.TXT-+-+-+-+-+\n" +
        std::string("b\0eta", 5);
    EXPECT_EQ(Read("d/WORK/BVappend.txt"), first);
    EXPECT_FALSE(Marked("A.TXT"));
    EXPECT_FALSE(Marked("B.TXT"));

    Append("D:\\WORK\\BVappend.txt", {"A.TXT"});
    EXPECT_EQ(Read("d/WORK/BVappend.txt"), first + "\n\n+-+-+-+-+-A.TXT-+-+-+-+-+\nalpha\r\n");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TreeOpsTest, AppendCanDeleteItsSourcesAndTheirRecords) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/B.TXT", "b");
    MakeFile("c/docs/C.TXT", "c");
    StartWith("D:\\");
    Mark({"A.TXT", "B.TXT", "C.TXT"});
    Append("D:\\joined.txt", {"A.TXT", "B.TXT"}, true);
    EXPECT_FALSE(Exists("c/docs/A.TXT"));
    EXPECT_FALSE(Exists("c/docs/B.TXT"));
    EXPECT_EQ(RecordNames(Files()), (std::vector<std::string>{"..\\", "C.TXT"}));
    EXPECT_TRUE(Marked("C.TXT")) << "what was not appended keeps its mark";
}

TEST_F(TreeOpsTest, AppendStopsAtTheFirstFailureAndNeverAppendsAFileToItself) {
    MakeFile("c/docs/A.TXT", "a");
    MakeFile("c/docs/B.TXT", "b");
    StartWith("D:\\");
    Mark({"A.TXT", "B.TXT"});
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_CANCEL);
    Append("C:\\docs\\A.TXT", {"A.TXT", "B.TXT"});
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR!: Access Denied!"}));
    EXPECT_EQ(Read("c/docs/A.TXT"), "a");
    EXPECT_TRUE(Marked("A.TXT"));
    EXPECT_TRUE(Marked("B.TXT"));
}

TEST_F(TreeOpsTest, AppendToAnAbsentDriveDoesNothing) {
    MakeFile("c/docs/A.TXT", "a");
    StartWith("D:\\");
    AppendRequest request{"Q:\\x.txt", Records({"A.TXT"}), false, Files(), State().frame};
    EXPECT_EQ(RunAppend(State(), request), AppendOutcome::kDrivesNotReady);
    EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
