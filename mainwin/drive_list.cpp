#include "mainwin/drive_list.h"

#include "panels/directory_tree.h"
#include "panels/file_list_fills.h"
#include "panels/layout.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kLetterCount = 26;
constexpr ULONG kDriveB = 2;
constexpr ULONG kFirstHardDisk = 3;

void ReadPresentDrives(AppState& state) {
    ULONG current = 0;
    ULONG map = 0;
    DosQueryCurrentDisk(&current, &map);
    state.driveTable.clear();
    for (ULONG index = 0; index < kLetterCount; ++index) {
        state.drivePresent[index] = (map & (1u << index)) != 0;
        if (state.drivePresent[index])
            state.driveTable.push_back({static_cast<CHAR>('A' + index), ':', '\0', '\0'});
    }
    state.driveTable.push_back({'*', '\0', '\0', '\0'});
}

class WaitPointer {
  public:
    WaitPointer() {
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    }
    ~WaitPointer() {
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

void RebuildDriveList(AppState& state, DriveListBuild build) {
    ReadPresentDrives(state);
    LayoutState& layout = state.layout;
    layout.driveButtonCount = static_cast<USHORT>(state.driveTable.size());
    FitBar(state, layout.driveButtonCount, layout.driveButtonWidth, layout.driveButtonHeight,
           layout.driveRows, layout.driveColumns);
    if (build == DriveListBuild::kRebuild)
        DestroyDriveBar(state);
    CreateDriveBar(state);
}

void RefreshDriveList(AppState& state) {
    RebuildDriveList(state, DriveListBuild::kRebuild);
    Relayout(state);
    ReadVolumeLabels(state.volumeLabels, kFirstHardDisk, LabelRange::kThroughZ);
}

void ChangeDrive(AppState& state, ULONG drive) {
    if (!state.readyFlags.AllSet(kReadyTreeFilled | kReadyFileListIdle))
        return;
    WaitPointer wait;
    state.tree->Reset(drive);
    state.tree->FillLevel();
    ShowSourceDrive(state, drive);
    RefillFileList(state, FileListPlace{"", drive});
    state.sourcePath = std::string(1, static_cast<char>('@' + drive)) + ":\\";
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    if (drive <= kDriveB)
        ReadVolumeLabels(state.volumeLabels, drive, LabelRange::kOneDrive);
}

ULONG NeighbourDrive(const AppState& state, DriveStep step) {
    ULONG index = state.sourceDrive - 1;
    for (ULONG tried = 1; tried <= kLetterCount; ++tried) {
        ULONG candidate = step == DriveStep::kNext ? (index + tried) % kLetterCount
                                                   : (index + kLetterCount - tried) % kLetterCount;
        if (state.drivePresent[candidate])
            return candidate + 1;
    }
    return state.sourceDrive;
}
