// The volume label editor on the whole program: one item per drive, the
// label as typed written upper case and cut to 11 characters into the drive
// map, and the two failure texts with their beep.
#include <gtest/gtest.h>

#include "dialog_app_fixture.h"
#include "dos/beep_hook.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace {

using pm::dialog::testing::ControlText;

constexpr USHORT kVolumeLabel = 4105;
constexpr ULONG kDialog = 2500;
constexpr ULONG kDriveList = 2501;
constexpr ULONG kLabel = 2502;
constexpr ULONG kAccept = 2503;
// Drive number as DosQueryFSInfo counts them, 1 for A, so 4 is D.
constexpr ULONG kDriveD = 4;

class VolumeLabelTest : public settingstest::DialogAppTest {
  protected:
    std::vector<std::string> Drives(HWND dialog) const {
        return ListItems(WinWindowFromID(dialog, kDriveList));
    }
    HWND OpenOnDriveD() {
        HWND dialog = OpenDialog(kVolumeLabel, kDialog);
        // List index 1 is drive D, since the list holds one item per mapped drive, C then D.
        if (dialog != NULLHANDLE)
            Send(WinWindowFromID(dialog, kDriveList), LM_SELECTITEM, MPFROMSHORT(1),
                 MPFROMSHORT(TRUE));
        return dialog;
    }
    // The label as the platform keeps it in the drive map.
    static std::string StoredLabel(ULONG drive) {
        FSINFO info{};
        // FSIL_VOLSER fills the label together with its length cch, so the label is taken by
        // length rather than up to a terminator.
        DosQueryFSInfo(drive, FSIL_VOLSER, &info, sizeof info);
        return std::string(info.vol.szVolLabel, info.vol.cch);
    }
};

TEST_F(VolumeLabelTest, ListsThePresentDrivesAndShowsTheSelectedOnesLabel) {
    // The options are appended to the C and D entries of the drive map, giving each a label.
    SetDriveOptions(":label=SYSTEM", ":label=DATA");
    Start();
    HWND dialog = OpenDialog(kVolumeLabel, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(Drives(dialog), (std::vector<std::string>{"C", "D"}));
    // Drive C is selected on opening, so its label shows first.
    EXPECT_EQ(ControlText(dialog, kLabel), "SYSTEM");
    Send(WinWindowFromID(dialog, kDriveList), LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    EXPECT_EQ(ControlText(dialog, kLabel), "DATA");
    Key(VK_ESC);
    EXPECT_FALSE(IsOpen(dialog));
    // Esc closes without writing, so D keeps its mapped label.
    EXPECT_EQ(StoredLabel(kDriveD), "DATA");
}

struct LabelCase {
    const char* name;
    const char* typed;
    const char* written;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelWrittenTest : public VolumeLabelTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelWrittenTest, AcceptWritesTheLabelAndClosesTheDialog) {
    SetDriveOptions("", ":label=OLD");
    Start();
    HWND dialog = OpenOnDriveD();
    ASSERT_NE(dialog, NULLHANDLE);
    // The label goes into the field as given; upper-casing and cutting happen on Accept.
    pm::dialog::testing::SetControlText(dialog, kLabel, GetParam().typed);
    ClickControl(dialog, kAccept);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(StoredLabel(kDriveD), GetParam().written);
    // The program's own label list must agree with the platform's.
    EXPECT_EQ(State().volumeLabels.LabelText(kDriveD), GetParam().written);
}

// "work disk 12" has 12 characters, so after upper-casing the last is cut, leaving "WORK DISK 1";
// "Backup-2026" has exactly 11 and is kept whole.
INSTANTIATE_TEST_SUITE_P(Values, LabelWrittenTest,
                         ::testing::Values(LabelCase{"UpperCasedAndCut", "work disk 12",
                                                     "WORK DISK 1"},
                                           LabelCase{"EmptyClearsTheLabel", "", ""},
                                           LabelCase{"ElevenKept", "Backup-2026", "BACKUP-2026"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool mediumOut;
    const char* typed;
    const char* text;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelFailureTest : public VolumeLabelTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LabelFailureTest, BeepsShowsTheErrorAndStaysOpen) {
    // A removable D with no medium gives the drive-not-ready case; otherwise D is labelled OLD and
    // the invalid name is refused.
    if (GetParam().mediumOut)
        TakeMediumOutOfD();
    else
        SetDriveOptions("", ":label=OLD");
    Start();
    HWND dialog = OpenOnDriveD();
    ASSERT_NE(dialog, NULLHANDLE);
    dos::ClearRecordedBeeps();
    pm::ResetMessageBoxHooks();
    // The answer is queued before Accept, since the box appears while Accept is handled.
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_OK);
    pm::dialog::testing::SetControlText(dialog, kLabel, GetParam().typed);
    ClickControl(dialog, kAccept);
    ASSERT_TRUE(pm::WaitForAnsweredMessageBoxes(1));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, GetParam().text);
    EXPECT_EQ(boxes[0].id, 508u);
    EXPECT_EQ(boxes[0].owner, State().frame);
    // Exactly one beep, with the arguments 200 and 100, accompanies the error.
    EXPECT_EQ(dos::RecordedBeeps(), (std::vector<dos::BeepRecord>{{200, 100}}));
    EXPECT_TRUE(IsOpen(dialog));
    // Only with a medium present can the old label be read back unchanged.
    if (!GetParam().mediumOut) {
        EXPECT_EQ(StoredLabel(kDriveD), "OLD");
    }
    Key(VK_ESC);
}

INSTANTIATE_TEST_SUITE_P(
    Values, LabelFailureTest,
    ::testing::Values(FailureCase{"InvalidName", false, "a*b",
                                  "Error writing Volume Label - Invalid Name!"},
                      FailureCase{"DriveNotReady", true, "DATA", "Error writing Volume Label"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
