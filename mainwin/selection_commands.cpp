#include "mainwin/selection_commands.h"

#include "app/app_state.h"
#include "mainwin/container_queries.h"
#include "mainwin/status_texts.h"
#include "panels/container_calls.h"

namespace {

enum class Marks { kFiles, kNone };

// Marks every file, or clears every mark, in item order and repaints the
// container once. A directory the user marked earlier keeps its mark and
// counts, so the line tells what a copy would take.
SelectionTotals SetMarks(HWND container, Marks marks) {
    SelectionTotals totals{0, 0};
    for (PRECORDCORE record = QueryRecord(container, nullptr, CMA_FIRST); record;
         record = QueryRecord(container, record, CMA_NEXT)) {
        FileRecord* file = AsFileRecord(record);
        if (marks == Marks::kNone)
            record->flRecordAttr &= ~CRA_SELECTED;
        else if ((file->attributes & FILE_DIRECTORY) == 0)
            record->flRecordAttr |= CRA_SELECTED;
        if (record->flRecordAttr & CRA_SELECTED) {
            ++totals.count;
            totals.bytes += file->size;
        }
    }
    WinSendMsg(container, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, CMA_NOREPOSITION));
    return totals;
}

}  // namespace

void MarkAllFiles(AppState& state) {
    SelectionTotals totals = SetMarks(state.fileContainer, Marks::kFiles);
    ShowSelection(state, totals.count, totals.bytes);
}

void UnMarkAllFiles(AppState& state) {
    SetMarks(state.fileContainer, Marks::kNone);
    ShowSelection(state, 0, 0);
}

void SelectionChanged(AppState& state) {
    if (state.selectionRecountPosted)
        return;
    state.selectionRecountPosted =
        WinPostMsg(state.client, kMsgRecountSelection, MPVOID, MPVOID) != FALSE;
    if (!state.selectionRecountPosted)
        RecountSelection(state);
}

void RecountSelection(AppState& state) {
    state.selectionRecountPosted = false;
    SelectionTotals totals = SelectedTotals(state.fileContainer);
    ShowSelection(state, totals.count, totals.bytes);
}
