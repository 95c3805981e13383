#include "mainwin/selection_commands.h"

#include "panels/container_calls.h"
#include "panels/file_record.h"
#include "panels/status_texts.h"
#include "state/app_state.h"

namespace {

enum class Marks { kAsTheyAre, kFiles, kNone };

struct Totals {
    ULONG count = 0;
    ULONGLONG bytes = 0;

    void Add(const FileRecord& record) {
        ++count;
        bytes += record.size;
    }
};

// One walk over the records in item order: it marks every file, or clears
// every mark, or leaves them, and counts the marked records and the whole
// list for the selection line. A directory the user marked keeps its mark
// through Mark All and is counted, so the line tells what a copy would take.
void WalkMarks(AppState& state, Marks marks) {
    HWND container = state.fileContainer;
    Totals marked;
    Totals all;
    for (PRECORDCORE record = QueryRecord(container, nullptr, CMA_FIRST); record;
         record = QueryRecord(container, record, CMA_NEXT)) {
        FileRecord* file = AsFileRecord(record);
        if (marks == Marks::kNone)
            record->flRecordAttr &= ~CRA_SELECTED;
        else if (marks == Marks::kFiles && (file->attributes & FILE_DIRECTORY) == 0)
            record->flRecordAttr |= CRA_SELECTED;
        if (record->flRecordAttr & CRA_SELECTED)
            marked.Add(*file);
        all.Add(*file);
    }
    // Set directly, the marks are repainted once for all.
    if (marks != Marks::kAsTheyAre)
        WinSendMsg(container, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, CMA_NOREPOSITION));
    ShowSelectionOfList(state, marked.count, marked.bytes, all.count, all.bytes);
}

}  // namespace

void MarkAllFiles(AppState& state) {
    WalkMarks(state, Marks::kFiles);
}

void UnMarkAllFiles(AppState& state) {
    WalkMarks(state, Marks::kNone);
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
    WalkMarks(state, Marks::kAsTheyAre);
}
