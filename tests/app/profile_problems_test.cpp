// The program with a settings profile that cannot be used or is damaged:
// it starts with defaults, says so once in its own box, and loses nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app_fixture.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace {

using testsupport::AppTest;

// Adds two helpers to AppTest: the host path of the profile the program reads, and a filter over
// the message boxes recorded during the run.
class ProfileProblemsTest : public AppTest {
  protected:
    // Built from StartDirectory(), so a test creates or inspects the very file the program opens
    // at start and writes on close.
    std::filesystem::path Profile() const { return StartDirectory() / "Brevanto.ini"; }

    // Scans every recorded box, not just the last one, so a result of size 1 shows the warning
    // appeared exactly once across start and close.
    std::vector<pm::MessageBoxRecord> WarningsAbout(const std::string& part) const {
        std::vector<pm::MessageBoxRecord> found;
        for (const auto& box : pm::ShownMessageBoxes()) {
            if (box.title == "WARNING!" && box.text.find(part) != std::string::npos)
                found.push_back(box);
        }
        return found;
    }
};

TEST_F(ProfileProblemsTest, AFifoProfileStartsWithDefaultsIsToldOnceAndStaysAFifo) {
    // A named pipe at the profile path is a file that exists but is not a regular file, which is
    // the case the warning text names.
    ASSERT_EQ(mkfifo(Profile().c_str(), 0644), 0);
    Start();
    EXPECT_EQ(State().settings.view, 2u) << "the default view";
    EXPECT_EQ(Close(), 0);

    // Checked after Close() so that a second warning at close time would also be counted and fail
    // the size check.
    auto told = WarningsAbout("Brevanto.ini");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find("not a regular file"), std::string::npos) << told[0].text;
    EXPECT_NE(told[0].owner, NULLHANDLE) << "the program's own box, owned by its window";
    struct stat info {};
    // lstat describes the path itself, so the test sees whether a regular file replaced the pipe.
    ASSERT_EQ(lstat(Profile().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the close wrote nothing over it";
}

TEST_F(ProfileProblemsTest, ADamagedProfileKeepsItsReadableValuesAndIsKeptAside) {
    // View holds four bytes, read low byte first as 10 00 00 00 = 16. Sort holds only two, so it
    // is not read and keeps its default of 1.
    const std::string damaged = "[Brevanto.exe]\nView=hex:10000000\nSort=hex:0500";
    MakeFile("c/start/Brevanto.ini", damaged);
    Start();
    EXPECT_EQ(State().settings.view, 16u) << "a value that could be read is used";
    EXPECT_EQ(State().settings.sort, 1u) << "the cut one is not";
    EXPECT_EQ(Close(), 0);

    EXPECT_EQ(WarningsAbout("Brevanto.ini.damaged").size(), 1u);
    // The kept-aside copy must hold the original bytes unchanged.
    EXPECT_EQ(testsupport::ReadFile(StartDirectory() / "Brevanto.ini.damaged"), damaged);
    EXPECT_EQ(ProfileNumber("View"), 16u) << "the new profile holds the readable values";
}

}  // namespace
