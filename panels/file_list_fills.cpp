/*
 * Runs each refill of the file list, and each change of its view or sort order, inside a FillTurn
 * on the program's fill gate, so these run one at a time. A refill sets or clears the directory,
 * fills with the Filters mask and rewrites the selection line, all within one turn.
 */
#include "panels/file_list_fills.h"

#include "panels/file_list.h"
#include "panels/status_texts.h"
#include "state/app_state.h"

DirectoryCheck RefillFileList(AppState& state, const std::optional<FileListPlace>& place) {
    return RefillFileList(state, place, state.fileListGate.Reserve());
}

DirectoryCheck RefillFileList(AppState& state, const std::optional<FileListPlace>& place,
                              FillGate::Ticket ticket) {
    FillTurn turn(state.fileListGate, ticket);
    if (place)
        state.fileList->SetDirectory(place->directory.c_str(), place->drive);
    else
        state.fileList->Clear();
    APIRET rc = state.fileList->Fill(state.settings.filters);
    ShowSelection(state, 0, 0);
    return DirectoryCheckOf(rc);
}

void SetFileListView(AppState& state, ULONG viewCode) {
    FillTurn turn(state.fileListGate);
    state.fileList->SetView(viewCode);
}

void SetFileListSort(AppState& state, USHORT sortKind) {
    FillTurn turn(state.fileListGate);
    state.fileList->SetSort(sortKind);
}
