#include "mainwin/container_queries.h"

#include "app/app_state.h"

namespace {

FileRecord* QueryEmphasis(HWND container, PRECORDCORE after, ULONG emphasis) {
    PVOID from = after ? static_cast<PVOID>(after) : reinterpret_cast<PVOID>(CMA_FIRST);
    auto* record = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORDEMPHASIS, MPFROMP(from),
                               MPFROMSHORT(static_cast<USHORT>(emphasis)))));
    return record ? AsFileRecord(record) : nullptr;
}

}  // namespace

FileRecord* CursoredRecord(HWND container) {
    return QueryEmphasis(container, nullptr, CRA_CURSORED);
}

FileRecord* FirstSelectedRecord(HWND container) {
    return QueryEmphasis(container, nullptr, CRA_SELECTED);
}

FileRecord* NextSelectedRecord(HWND container, FileRecord* after) {
    return QueryEmphasis(container, &after->core, CRA_SELECTED);
}

void SetRecordEmphasis(HWND container, FileRecord* record, ULONG emphasis, bool on) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
               MPFROM2SHORT(on ? TRUE : FALSE, static_cast<USHORT>(emphasis)));
}

void KeepCursorName(AppState& state) {
    if (FileRecord* cursored = CursoredRecord(state.fileContainer))
        state.relocateName = cursored->displayName;
}

SelectionTotals SelectedTotals(HWND container) {
    SelectionTotals totals{0, 0};
    for (FileRecord* record = FirstSelectedRecord(container); record;
         record = NextSelectedRecord(container, record)) {
        ++totals.count;
        totals.bytes += record->size;
    }
    return totals;
}
