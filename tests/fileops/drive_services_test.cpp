// DriveReady and the volume label cache on drives in temporary directories.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "fileops/drive_services.h"
#include "fileops/volume_labels.h"
#include "temp_drives.h"

namespace {

using testsupport::TempDrives;

constexpr ULONG kDriveA = 1;
constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;
constexpr ULONG kDriveE = 5;
constexpr ULONG kDriveF = 6;

void SetLabel(VolumeLabels& labels, ULONG drive, const char* text) {
    FSINFO& entry = labels.entries[drive - 1];
    entry = FSINFO{};
    entry.vol.cch = static_cast<BYTE>(std::strlen(text));
    std::strcpy(entry.vol.szVolLabel, text);
}

class DriveServicesTest : public ::testing::Test {
  protected:
    // C: without a label, D: labelled, E: removable without medium (a plain directory,
    // not a mount point), F: removable but its root is gone.
    TempDrives drives_{
        {{'C', ":label="}, {'D', ":label=DATA"}, {'E', ":removable"}, {'F', ":removable"}}};
};

TEST_F(DriveServicesTest, DriveReadyAnswersByDrive) {
    std::filesystem::remove(drives_.Root('F'));
    EXPECT_TRUE(DriveReady(kDriveC));
    EXPECT_TRUE(DriveReady(kDriveD));
    EXPECT_FALSE(DriveReady(kDriveE)) << "removable drive without medium";
    EXPECT_FALSE(DriveReady(kDriveF)) << "removable drive whose root is gone";
    EXPECT_FALSE(DriveReady(kDriveA)) << "unmapped letter";
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

TEST_F(DriveServicesTest, ReadAllLabelsFromC) {
    VolumeLabels labels;
    SetLabel(labels, kDriveA, "FLOPPY");
    SetLabel(labels, 2, "OTHER");
    SetLabel(labels, kDriveC, "STALE");
    SetLabel(labels, 26, "STALE");
    ReadVolumeLabels(labels, kDriveC, LabelRange::kThroughZ);
    EXPECT_STREQ(labels.LabelText(kDriveA), "FLOPPY") << "A: and B: are left alone";
    EXPECT_STREQ(labels.LabelText(2), "OTHER");
    EXPECT_STREQ(labels.LabelText(kDriveC), "") << "a drive without a label";
    EXPECT_STREQ(labels.LabelText(kDriveD), "DATA");
    EXPECT_EQ(labels.entries[kDriveD - 1].vol.cch, 4);
    EXPECT_STREQ(labels.LabelText(kDriveE), "?") << "removable without medium";
    EXPECT_STREQ(labels.LabelText(26), "") << "an unmapped letter loses its old label";
}

TEST_F(DriveServicesTest, OneDriveOnlyTouchesThatDrive) {
    VolumeLabels labels;
    SetLabel(labels, kDriveC, "KEEP");
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    EXPECT_STREQ(labels.LabelText(kDriveD), "DATA");
    EXPECT_STREQ(labels.LabelText(kDriveC), "KEEP");
    EXPECT_STREQ(labels.LabelText(kDriveE), "");
}

TEST_F(DriveServicesTest, LabelThatBecameUnreadableIsNotKept) {
    VolumeLabels labels;
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    ASSERT_STREQ(labels.LabelText(kDriveD), "DATA");
    std::filesystem::remove(drives_.Root('D'));
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    EXPECT_STREQ(labels.LabelText(kDriveD), "") << "fixed drive: empty, never the old label";

    SetLabel(labels, kDriveF, "OLD");
    std::filesystem::remove(drives_.Root('F'));
    ReadVolumeLabels(labels, kDriveF, LabelRange::kOneDrive);
    EXPECT_STREQ(labels.LabelText(kDriveF), "?") << "removable drive: no medium";
}

}  // namespace
