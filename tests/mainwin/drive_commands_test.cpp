// Drive buttons, Next and Previous Drive, and the busy gate, on the whole
// program with drives C: and D:.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_fixture.h"
#include "dos/drive_map.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"
#include "scoped_env.h"

namespace {

// Command ids for Next and Previous Drive, sent as menu commands; drive numbers count from A: as
// 1, so C: is 3 and D: is 4.
constexpr USHORT kNextDrive = 4102;
constexpr USHORT kPreviousDrive = 4103;
constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;

class DriveCommandsTest : public testsupport::AppTest {
  protected:
    // True only for a recorded box with both this exact title and this exact text, among those
    // recorded since the message box hooks were last reset.
    bool BusyBoxShown() const {
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes()) {
            if (box.title == "Please Wait!" &&
                box.text == "Copy/Move Operation currently in progress!\n")
                return true;
        }
        return false;
    }
};

// With drives C: and D:, ids 401 and 402 follow drive order and 403 is the bookmark button, so the
// count of 3 includes it.
TEST_F(DriveCommandsTest, DriveBarHasOneButtonPerDriveAndTheBookmarkButtonLast) {
    Start();
    AppState& state = State();
    ASSERT_EQ(state.layout.driveButtonCount, 3);
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 401)), "C:");
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 402)), "D:");
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 403)), "*");
}

// With only C: and D:, a second Next Drive from D: wraps to C:, and Previous Drive from C: wraps
// back to D:.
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

// The accelerators: Ctrl+Right Arrow is Next Drive and Ctrl+Left Arrow
// Previous Drive, whatever the menu texts say.
TEST_F(DriveCommandsTest, CtrlRightArrowGoesToTheNextDriveAndCtrlLeftBack) {
    Start();
    AppState& state = State();
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
    pm::testhooks::PressKey(VK_RIGHT, 0, KC_CTRL);
    Idle();
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_EQ(Text(state.fileTitle), "D:\\");
    pm::testhooks::PressKey(VK_LEFT, 0, KC_CTRL);
    Idle();
    EXPECT_EQ(state.sourceDrive, kDriveC);
}

// A:, C: and D: with C: current, and C: alone: the steps skip the letters
// without a drive and wrap at both ends; a single drive is entered again.
TEST_F(DriveCommandsTest, NextAndPreviousDriveSkipMissingLettersAndWrap) {
    // drives lists the expected source drive after each step; for example, with A:, C: and D: and
    // C: current, Next goes to D: (4), wraps to A: (1), then reaches C: (3).
    struct Case {
        bool withAAndD;
        USHORT command;
        std::vector<ULONG> drives;  // after each step
    };
    const Case cases[] = {
        {true, kNextDrive, {kDriveD, 1, kDriveC}},
        {true, kPreviousDrive, {1, kDriveD, kDriveC}},
        {false, kNextDrive, {kDriveC, kDriveC}},
        {false, kPreviousDrive, {kDriveC}},
    };
    // Made once, before the loop, for the cases whose map has an A: entry.
    MakeDirectory("a");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.withAAndD ? " A: C: D:" : " C:"));
        std::string drives = "C=" + DriveRoot('C').string();
        if (c.withAAndD)
            drives += ";A=" + DriveRoot('A').string() + ";D=" + DriveRoot('D').string();
        // The environment is restored as env leaves scope at the end of each case, and
        // ReloadDriveMap makes the new map take effect before Start.
        testsupport::ScopedEnv env;
        env.Set("BREVANTO_DRIVES", drives);
        dos::ReloadDriveMap();
        Start();
        for (ULONG drive : c.drives) {
            // late.txt appears after the pane was filled, so finding it on C: proves the step
            // entered the drive anew rather than keeping the old list; it is removed after each
            // step.
            MakeFile("c/late.txt");
            Command(c.command);
            Idle();
            EXPECT_EQ(State().sourceDrive, drive);
            if (drive == kDriveC) {
                EXPECT_NE(FindRecord(State().fileContainer, "late.txt"), nullptr) << "entered anew";
            }
            std::filesystem::remove(DriveRoot('C') / "late.txt");
        }
        // Each case closes its program before the next case starts another.
        EXPECT_EQ(Close(), 0);
    }
}

// Drive D: has no medium, so its button leaves the source on C:, and C:'s own button re-enters C:
// at its root.
TEST_F(DriveCommandsTest, DriveButtonOfANotReadyDriveIsIgnored) {
    TakeMediumOutOfD();
    Start();
    Command(402);
    EXPECT_EQ(State().sourceDrive, kDriveC);
    Command(401);
    EXPECT_EQ(State().sourceDrive, kDriveC);
    EXPECT_EQ(State().sourcePath, "C:\\");
}

// Holding busyLock acts as a running copy, so drive commands bring up the busy box and leave the
// drive unchanged, while 4212 still moves the divider by 15.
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
    // The reset drops the earlier busy box, so the check below sees only boxes shown after the
    // lock was released.
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Command(kNextDrive);
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_FALSE(BusyBoxShown());
}

}  // namespace
