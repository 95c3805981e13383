// Drive buttons, Next and Previous Drive, and the busy gate, on the whole
// program with drives C: and D:.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

constexpr USHORT kNextDrive = 4102;
constexpr USHORT kPreviousDrive = 4103;
constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;

class DriveCommandsTest : public testsupport::AppTest {
  protected:
    bool BusyBoxShown() const {
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes()) {
            if (box.title == "Please Wait!" &&
                box.text == "Copy/Move Operation currently in progress!\n")
                return true;
        }
        return false;
    }
};

TEST_F(DriveCommandsTest, DriveBarHasOneButtonPerDriveAndTheBookmarkButtonLast) {
    Start();
    AppState& state = State();
    ASSERT_EQ(state.layout.driveButtonCount, 3);
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 401)), "C:");
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 402)), "D:");
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 403)), "*");
}

TEST_F(DriveCommandsTest, NextAndPreviousDriveWrapAround) {
    MakeFile("d/on-d.txt");
    Start();
    AppState& state = State();
    Command(kNextDrive);
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_EQ(state.sourcePath, "D:\\");
    EXPECT_EQ(Text(state.fileTitle), "D:\\");
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(names.begin(), names.end(), "on-d.txt"), names.end());
    Command(kNextDrive);
    EXPECT_EQ(state.sourceDrive, kDriveC);
    Command(kPreviousDrive);
    EXPECT_EQ(state.sourceDrive, kDriveD);
}

TEST_F(DriveCommandsTest, DriveButtonOfANotReadyDriveIsIgnored) {
    TakeMediumOutOfD();
    Start();
    Command(402);
    EXPECT_EQ(State().sourceDrive, kDriveC);
    Command(401);
    EXPECT_EQ(State().sourceDrive, kDriveC);
    EXPECT_EQ(State().sourcePath, "C:\\");
}

TEST_F(DriveCommandsTest, ARunningCopyRefusesDriveCommandsButNotTheLayout) {
    Start();
    AppState& state = State();
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    LONG leftShare = state.layout.leftShare;
    Command(kNextDrive);
    Command(402);
    EXPECT_EQ(state.sourceDrive, kDriveC);
    EXPECT_TRUE(BusyBoxShown());
    Command(4212);
    EXPECT_EQ(state.layout.leftShare, leftShare + 15);
    DosReleaseMutexSem(state.busyLock);
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Command(kNextDrive);
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_FALSE(BusyBoxShown());
}

}  // namespace
