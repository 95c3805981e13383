#include "mainwin/events_container.h"

#include "app/app_state.h"
#include "app/workers.h"
#include "mainwin/container_queries.h"
#include "mainwin/view_marks.h"
#include "mainwin/status_texts.h"
#include "mainwin/window_parts.h"
#include "panels/directory_tree.h"
#include "panels/file_list.h"

namespace {

constexpr LONG kContextMenuDrop = 60;

std::string SourcePathOf(const AppState& state, const char* fullPath) {
    std::string path(1, static_cast<char>('@' + state.sourceDrive));
    path += ':';
    path += fullPath[0] == '\0' ? "\\" : fullPath;
    return path;
}

// Only a directory is entered for now; a file opens once programs can be
// started from the pane.
void EnterFileRecord(AppState& state, FileRecord* record) {
    state.relocateName = record->displayName;
    if ((record->attributes & FILE_DIRECTORY) == 0)
        return;
    // A refill still running owns the list until it has finished.
    if (!state.readyFlags.AllSet(kReadyFileListIdle))
        return;
    state.sourcePath = SourcePathOf(state, record->fullPath);
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    state.fileList->SetDirectory(record->fullPath, state.sourceDrive);
    StartFillFiles(state);
}

void OnEnter(AppState& state, USHORT containerId, const NOTIFYRECORDENTER* enter) {
    if (enter == nullptr || enter->pRecord == nullptr)
        return;
    if (containerId == kTreeContainerId) {
        MainTreeLinks links{&state, state.fileList, [&state](PCSZ sourcePath) {
                                SetPaneTitle(state, Pane::kFiles, sourcePath);
                                ShowSelection(state, 0, 0);
                            }};
        EnterDirectory(*state.tree, enter->pRecord, links);
    } else if (containerId == kFileContainerId) {
        EnterFileRecord(state, AsFileRecord(enter->pRecord));
    }
}

void OnEmphasis(AppState& state, USHORT containerId, const NOTIFYRECORDEMPHASIS* emphasis) {
    if (containerId != kFileContainerId || emphasis == nullptr ||
        (emphasis->fEmphasisMask & CRA_SELECTED) == 0)
        return;
    SelectionTotals totals = SelectedTotals(state.fileContainer);
    ShowSelection(state, totals.count, totals.bytes);
}

void OnExpandTree(AppState& state, PRECORDCORE record) {
    if (!ProgrammaticExpansion()) {
        const char* fullPath = AsFileRecord(record)->fullPath;
        state.fileList->SetDirectory(fullPath, state.sourceDrive);
        state.fileList->Fill(state.settings.filters);
        ShowSelection(state, 0, 0);
        state.sourcePath = SourcePathOf(state, fullPath);
        SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    }
    state.tree->AfterExpand(record);
    ClearProgrammaticExpansion();
}

void ShowContextMenu(AppState& state) {
    POINTL pointer{};
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinPopupMenu(HWND_DESKTOP, state.client, state.contextMenu, pointer.x,
                 pointer.y - kContextMenuDrop, 0,
                 PU_KEYBOARD | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_HCONSTRAIN | PU_VCONSTRAIN);
    SetContextMenuMarks(state);
}

}  // namespace

MRESULT OnContainerNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info) {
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
