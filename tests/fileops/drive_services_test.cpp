// DriveReady and the volume label cache on drives in temporary directories.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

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
    FSINFO entry{};
    entry.vol.cch = static_cast<BYTE>(std::strlen(text));
    std::strcpy(entry.vol.szVolLabel, text);
    labels.Store(drive, entry);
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
    EXPECT_EQ(labels.LabelText(kDriveA), "FLOPPY") << "A: and B: are left alone";
    EXPECT_EQ(labels.LabelText(2), "OTHER");
    EXPECT_EQ(labels.LabelText(kDriveC), "") << "a drive without a label";
    EXPECT_EQ(labels.LabelText(kDriveD), "DATA");
    EXPECT_EQ(labels.Entry(kDriveD).vol.cch, 4);
    EXPECT_EQ(labels.LabelText(kDriveE), "?") << "removable without medium";
    EXPECT_EQ(labels.LabelText(26), "") << "an unmapped letter loses its old label";
}

TEST_F(DriveServicesTest, OneDriveOnlyTouchesThatDrive) {
    VolumeLabels labels;
    SetLabel(labels, kDriveC, "KEEP");
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    EXPECT_EQ(labels.LabelText(kDriveD), "DATA");
    EXPECT_EQ(labels.LabelText(kDriveC), "KEEP");
    EXPECT_EQ(labels.LabelText(kDriveE), "");
}

TEST_F(DriveServicesTest, LabelThatBecameUnreadableIsNotKept) {
    VolumeLabels labels;
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    ASSERT_EQ(labels.LabelText(kDriveD), "DATA");
    std::filesystem::remove(drives_.Root('D'));
    ReadVolumeLabels(labels, kDriveD, LabelRange::kOneDrive);
    EXPECT_EQ(labels.LabelText(kDriveD), "") << "fixed drive: empty, never the old label";

    SetLabel(labels, kDriveF, "OLD");
    std::filesystem::remove(drives_.Root('F'));
    ReadVolumeLabels(labels, kDriveF, LabelRange::kOneDrive);
    EXPECT_EQ(labels.LabelText(kDriveF), "?") << "removable drive: no medium";
}

// The object window's thread rereads every label while the main thread shows
// them in hints: a reader sees the old or the new label whole, never a
// cleared or half-written one.
TEST_F(DriveServicesTest, ReadersDuringARefreshSeeWholeLabels) {
    VolumeLabels labels;
    ReadVolumeLabels(labels, kDriveC, LabelRange::kThroughZ);
    std::atomic<bool> refreshing{true};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (refreshing.load()) {
            if (labels.LabelText(kDriveD) != "DATA" || labels.LabelText(kDriveE) != "?")
                ++torn;
        }
    });
    for (int round = 0; round < 200; ++round)
        ReadVolumeLabels(labels, kDriveC, LabelRange::kThroughZ);
    refreshing = false;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
