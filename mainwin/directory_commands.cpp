#include "mainwin/directory_commands.h"

#include <string>

#include "fileops/drive_services.h"
#include "fileops/error_text.h"
#include "fileops/tree_size.h"
#include "fileops/workers.h"
#include "mainwin/drive_list.h"
#include "mainwin/events_input.h"
#include "mainwin/events_lifecycle.h"
#include "panels/container_queries.h"
#include "panels/directory_tree.h"
#include "panels/file_list_fills.h"
#include "panels/source_directory.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kFirstDrive = 1;
constexpr size_t kRootPathLength = 3;  // "D:\"

// "D:\WORK" gives "\WORK", "D:\" the root "".
std::string DirectoryOfPath(const std::string& path) {
    return path.size() <= kRootPathLength ? std::string() : path.substr(2);
}

// The new source must be listable before anything changes: a destination
// that is gone or locked would leave an empty pane titled with it.
bool CanBecomeSource(const AppState& state, ULONG drive, const std::string& directory) {
    switch (CheckDirectory(drive, directory)) {
        case DirectoryCheck::kListable:
            return true;
        case DirectoryCheck::kDenied:
            ShowError(state.frame, ERROR_ACCESS_DENIED);
            return false;
        case DirectoryCheck::kGone:
            ShowError(state.frame, ERROR_PATH_NOT_FOUND);
            return false;
    }
    return false;
}

}  // namespace

void SetDestination(AppState& state) {
    if (FileRecord* cursored = CursoredRecord(state.fileContainer))
        state.swapCursorName = cursored->displayName;
    ShowDestination(state, state.sourceDrive, state.sourcePath);
}

void SwapSourceAndDestination(AppState& state) {
    if (!DriveReady(state.destinationDrive) || !DriveReady(state.sourceDrive))
        return;
    const ULONG newDrive = state.destinationDrive;
    const std::string newDirectory = DirectoryOfPath(state.destinationPath);
    if (!CanBecomeSource(state, newDrive, newDirectory))
        return;
    ShowSystemPointer(SPTR_WAIT);
    const std::string returnTo = state.swapCursorName;
    if (FileRecord* cursored = CursoredRecord(state.fileContainer))
        state.swapCursorName = cursored->displayName;
    const ULONG oldDrive = state.sourceDrive;
    const std::string oldPath = state.sourcePath;
    // Hidden until the cursor is back on its record, so the list does not
    // show its first records first.
    WinSetWindowPos(state.fileContainer, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    state.tree->ShowPath(newDrive, ShowPathMode::kDestination);
    ShowDestination(state, oldDrive, oldPath);
    ShowSourceDrive(state, newDrive);
    RefillFileList(state, FileListPlace{newDirectory, newDrive});
    state.sourcePath = SourcePathText(newDrive, newDirectory);
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    StartRelocateCursor(state, returnTo, state.fileContainer);
    ShowSystemPointer(SPTR_ARROW);
}

void RefreshDisplay(AppState& state) {
    KeepCursorName(state);
    ShowSystemPointer(SPTR_WAIT);
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    RefreshPanes(state);
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
    RefreshDriveList(state);
    ShowSystemPointer(SPTR_ARROW);
}

void RefreshVolumeLabels(AppState& state) {
    ReadVolumeLabels(state.volumeLabels, kFirstDrive, LabelRange::kThroughZ);
    ShowDriveHintAgain(state);
}

void ShowDirectoryTreeSize(AppState& state) {
    // Chosen from the menu bar the menu may hold the focus: then the pane
    // that had it last counts.
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus == state.treeContainer || focus == state.fileContainer)
        state.lastFocus = focus;
    HWND container =
        state.lastFocus == state.treeContainer ? state.treeContainer : state.fileContainer;
    FileRecord* record = FirstSelectedRecord(container);
    if (record == nullptr || (record->attributes & FILE_DIRECTORY) == 0)
        return;
    // The box that shows the size runs a modal loop in which a refresh may
    // replace the records: the mark goes first, the path is a copy.
    const std::string directory = record->fullPath;
    SetRecordEmphasis(container, record, CRA_SELECTED, false);
    TreeSize(state, directory.c_str());
}
