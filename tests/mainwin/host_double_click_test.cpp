// A double click from the host on a directory of the file pane: the clicks
// come through the display driver as a user's do, and the pane enters the
// directory once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "display/host_test_input.h"
#include "panels/file_record.h"

namespace {

class HostDoubleClickTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        // Entered twice, the pane would end up one level further down.
        MakeDirectory("c/work/work");
        MakeFile("c/work/work/inner.txt", "i");
        Start();
    }

    void WaitForFill() const {
        while (!program_->State().readyFlags.AllSet(kReadyFileListIdle)) {
            std::this_thread::yield();
        }
        Idle();
    }

    // The middle of a record's text in the coordinates of the main frame.
    POINTL RecordTextCentreInFrame(HWND container, RECORDCORE* record) const {
        POINTL centre = RecordTextCentre(container, record);
        WinMapWindowPoints(container, program_->State().frame, &centre, 1);
        return centre;
    }
};

TEST_F(HostDoubleClickTest, DoubleClickOnADirectoryEntersItOnceTwoSlowClicksDoNot) {
    AppState& state = State();
    WaitForFill();
    FileRecord* work = FindRecord(state.fileContainer, "work\\");
    ASSERT_NE(work, nullptr);
    POINTL at = RecordTextCentreInFrame(state.fileContainer, &work->core);
    const std::string before = state.sourcePath;
    const auto slow = display::QueryHostDoubleClickLimits().time + std::chrono::milliseconds(1);
    ASSERT_TRUE(display::SendHostClicks(state.frame, 1, {{at}, {at, slow}}));
    Idle();
    EXPECT_EQ(state.sourcePath, before) << "two slow clicks are no double click";

    ASSERT_TRUE(
        display::SendHostClicks(state.frame, 1, {{at}, {at, std::chrono::milliseconds(0)}}));
    Idle();
    WaitForFill();
    EXPECT_EQ(state.sourcePath, "C:\\work");
    EXPECT_NE(FindRecord(state.fileContainer, "work\\"), nullptr);
}

}  // namespace
