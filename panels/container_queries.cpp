#include "panels/container_queries.h"

#include "panels/container_calls.h"
#include "state/app_state.h"

namespace {

FileRecord* QueryEmphasis(HWND container, PRECORDCORE after, ULONG emphasis) {
    PRECORDCORE record = QueryRecordWithEmphasis(container, after, emphasis);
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
