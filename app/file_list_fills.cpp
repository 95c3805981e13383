/*
 * Refills the file list in gate order. It sets or clears the directory, fills it through the
 * current filters, then resets the selection line.
 */
#include "app/file_list_fills.h"

#include "app/app_state.h"
#include "mainwin/status_texts.h"
#include "panels/file_list.h"

void RefillFileList(AppState& state, const std::optional<FileListPlace>& place) {
    RefillFileList(state, place, state.fileListGate.Reserve());
}

void RefillFileList(AppState& state, const std::optional<FileListPlace>& place,
                    FillGate::Ticket ticket) {
    // The turn lasts until the function returns, so the next ticket is let in only after
    // ShowSelection.
    FillTurn turn(state.fileListGate, ticket);
    if (place)
        state.fileList->SetDirectory(place->directory.c_str(), place->drive);
    else
        state.fileList->Clear();
    state.fileList->Fill(state.settings.filters);
    ShowSelection(state, 0, 0);
}
