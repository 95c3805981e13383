#include "mainwin/events_container.h"

#include "external/program_launcher.h"
#include "fileops/error_text.h"
#include "fileops/workers.h"
#include "mainwin/context_menu.h"
#include "mainwin/events_drag.h"
#include "mainwin/selection_commands.h"
#include "panels/container_queries.h"
#include "panels/directory_tree.h"
#include "panels/file_list_fills.h"
#include "panels/source_directory.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"

namespace {

// A directory is entered; a file opens in its viewer or runs.
void EnterFileRecord(AppState& state, FileRecord* record) {
    if ((record->attributes & FILE_DIRECTORY) == 0) {
        if (PathTooLong(record->fullPath))
            ShowError(state.frame, ERROR_FILENAME_EXCED_RANGE);
        else
            OpenFile(state, record);
        return;
    }
    state.relocateName = record->displayName;
    // A refill still running keeps its place: this one is queued behind it
    // at the fill gate and leaves the list.
    std::string directory = record->fullPath;
    if (!DirectoryCanBeEntered(state, directory))
        return;
    state.sourcePath = SourcePathText(state.sourceDrive, directory);
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    StartFillFiles(state, directory);
}

void OnEnter(AppState& state, USHORT containerId, const NOTIFYRECORDENTER* enter) {
    if (enter == nullptr || enter->pRecord == nullptr)
        return;
    if (containerId == kTreeContainerId) {
        DirRecord* directory = state.tree->DirectoryToEnter(enter->pRecord);
        if (directory && !DirectoryCanBeEntered(state, directory->fullPath))
            return;
        MainTreeLinks links{
            &state,
            [&state](const std::string& directory) {
                RefillFileList(state, FileListPlace{directory, state.sourceDrive});
            },
            [&state](PCSZ sourcePath) { SetPaneTitle(state, Pane::kFiles, sourcePath); }};
        EnterDirectory(*state.tree, enter->pRecord, links);
    } else if (containerId == kFileContainerId) {
        EnterFileRecord(state, AsFileRecord(enter->pRecord));
    }
}

void OnEmphasis(AppState& state, USHORT containerId, const NOTIFYRECORDEMPHASIS* emphasis) {
    if (containerId != kFileContainerId || emphasis == nullptr ||
        (emphasis->fEmphasisMask & CRA_SELECTED) == 0)
        return;
    SelectionChanged(state);
}

// The tree is done with the record before the file list is refilled: while
// the refill waits for its turn, other threads' messages to the tree are
// served, and they may replace the tree's records.
void OnExpandTree(AppState& state, PRECORDCORE record) {
    bool byUser = !ProgrammaticExpansion();
    std::string fullPath = AsFileRecord(record)->fullPath;
    state.tree->AfterExpand(record);
    ClearProgrammaticExpansion();
    if (!byUser)
        return;
    if (!DirectoryCanBeEntered(state, fullPath))
        return;
    RefillFileList(state, FileListPlace{fullPath, state.sourceDrive});
    state.sourcePath = SourcePathText(state.sourceDrive, fullPath);
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
}

}  // namespace

MRESULT OnContainerNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info) {
    bool dragHandled = false;
    MRESULT dragAnswer = OnPaneDragNotification(state, containerId, code, info, dragHandled);
    if (dragHandled)
        return dragAnswer;
    switch (code) {
        case CN_ENTER:
            OnEnter(state, containerId, static_cast<const NOTIFYRECORDENTER*>(PVOIDFROMMP(info)));
            break;
        case CN_EMPHASIS:
            OnEmphasis(state, containerId,
                       static_cast<const NOTIFYRECORDEMPHASIS*>(PVOIDFROMMP(info)));
            break;
        case CN_EXPANDTREE:
            if (containerId == kTreeContainerId && info != nullptr)
                OnExpandTree(state, static_cast<PRECORDCORE>(PVOIDFROMMP(info)));
            break;
        case CN_COLLAPSETREE:
            if (containerId == kTreeContainerId && info != nullptr)
                state.tree->CollapseDirectory(static_cast<PRECORDCORE>(PVOIDFROMMP(info)));
            break;
        case CN_HELP:
            WinSendMsg(state.helpInstance, HM_EXT_HELP, nullptr, nullptr);
            break;
        case CN_CONTEXTMENU:
            ShowContextMenu(state);
            break;
        default:
            break;
    }
    return MRFROMLONG(0);
}
