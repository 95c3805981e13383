#include "mainwin/events_lifecycle.h"

#include "fileops/workers.h"
#include "mainwin/drive_list.h"
#include "mainwin/profile_problem_report.h"
#include "panels/container_queries.h"
#include "panels/directory_tree.h"
#include "panels/file_list.h"
#include "panels/file_list_fills.h"
#include "panels/settings_effects_impl.h"
#include "panels/source_directory.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"
#include "state/settings_profile.h"

namespace {

// A user who has marked files is never disturbed, and a refresh never runs
// into another refill or a copy. Nor does it start while the previous one
// still puts the cursor back: on a large list a short period would otherwise
// pile up refreshes and keep the main thread busy.
bool DirectoryRefreshAllowed(const AppState& state) {
    return state.dragAutoScroll.Load() == 0 && state.scrollActive.Load() == 0 &&
           state.busyCount == 0 && state.readyFlags.AllSet(kReadyFileListIdle) &&
           state.fileListGate.Pending() == 0 && FirstSelectedRecord(state.fileContainer) == nullptr;
}

void RefreshDirectory(AppState& state) {
    if (!DirectoryRefreshAllowed(state))
        return;
    KeepCursorName(state);
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    ShowSourceDrive(state, state.sourceDrive);
    WinSetWindowPos(state.fileContainer, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    // A large directory takes a while to list: the refill runs on a thread of
    // its own so that the window keeps answering, and the cursor is put back
    // after it (their turns at the fill gate keep that order).
    StartFillFiles(state, std::nullopt);
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
}

}  // namespace

void OnCreate(AppState& state, HWND client) {
    state.contextMenu = WinLoadMenu(client, NULLHANDLE, kMainMenuId);
}

void OnTimer(AppState& state, ULONG timerId) {
    if (timerId == kDirectoryRefreshTimer) {
        RefreshDirectory(state);
    } else if (timerId == kDriveRefreshTimer) {
        RefreshDriveList(state);
    }
}

void RefreshPanes(AppState& state) {
    ShowSourceDrive(state, state.sourceDrive);
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    RefillSourceDirectory(state);
}

void OnClose(AppState& state) {
    // A close in the first moments must not write defaults over settings that
    // are still being loaded; the load's messages to this thread are served.
    WinWaitEventSem(state.settingsLoaded, SEM_INDEFINITE_WAIT);
    state.settings.dividerPos = static_cast<ULONG>(state.layout.leftShare);
    MainWindowSettingsEffects effects(state);
    SaveSettings(state.hab, state, effects);
    TellProfileProblems(state.frame);
}

void ShowCopyStatus(AppState& state, const std::string* text) {
    SetStatusLine2Text(state, text != nullptr ? *text : state.lastSourceLine.Load());
}

void ShowSourcePathInTree(AppState& state) {
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
}
