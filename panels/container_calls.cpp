// The container wrappers.
#include "panels/container_calls.h"

#include <cstdint>
#include <vector>

namespace {

template <typename T>
T* CmaPointer(ULONG flag) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(flag));
}

MPARAM KeyFlags() {
    return MPFROMSH2CH(KC_VIRTUALKEY, 1, 0);
}

}  // namespace

PRECORDCORE RecordAnswer(MRESULT answer) {
    if (reinterpret_cast<std::intptr_t>(answer) == -1)
        return nullptr;
    return static_cast<PRECORDCORE>(PVOIDFROMMR(answer));
}

PRECORDCORE QueryRecord(HWND container, PRECORDCORE record, USHORT relation) {
    return RecordAnswer(WinSendMsg(container, CM_QUERYRECORD, MPFROMP(record),
                                   MPFROM2SHORT(relation, CMA_ITEMORDER)));
}

PRECORDCORE SearchRecordByPrefix(HWND container, const std::string& prefix) {
    SEARCHSTRING search{};
    search.cb = sizeof search;
    search.pszSearch = const_cast<PSZ>(prefix.c_str());
    search.fsPrefix = TRUE;
    search.fsCaseSensitive = FALSE;
    search.usView = CV_TEXT;
    return RecordAnswer(WinSendMsg(container, CM_SEARCHSTRING, MPFROMP(&search),
                                   MPFROMP(CmaPointer<RECORDCORE>(CMA_FIRST))));
}

PRECORDCORE QueryRecordWithEmphasis(HWND container, PRECORDCORE after, ULONG emphasis) {
    PRECORDCORE from = after ? after : CmaPointer<RECORDCORE>(CMA_FIRST);
    return RecordAnswer(WinSendMsg(container, CM_QUERYRECORDEMPHASIS, MPFROMP(from),
                                   MPFROMSHORT(static_cast<USHORT>(emphasis))));
}

PRECORDCORE AllocateRecords(HWND container, ULONG extraBytes, ULONG count) {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(
        WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(extraBytes), MPFROMLONG(count))));
}

void FreeRecordsAfter(HWND container, PRECORDCORE first, PRECORDCORE lastKept) {
    PRECORDCORE spare = lastKept ? lastKept->preccNextRecord : first;
    if (lastKept)
        lastKept->preccNextRecord = nullptr;
    std::vector<PRECORDCORE> records;
    for (; spare; spare = spare->preccNextRecord)
        records.push_back(spare);
    if (!records.empty())
        WinSendMsg(container, CM_FREERECORD, MPFROMP(records.data()), MPFROMLONG(records.size()));
}

void InsertRecords(HWND container, PRECORDCORE first, ULONG count, PRECORDCORE parent,
                   Repaint repaint) {
    RECORDINSERT insert{};
    insert.cb = sizeof(insert);
    insert.pRecordOrder = CmaPointer<RECORDCORE>(CMA_END);
    insert.pRecordParent = parent;
    insert.fInvalidateRecord = repaint == Repaint::kYes ? TRUE : FALSE;
    insert.zOrder = CMA_TOP;
    insert.cRecordsInsert = count;
    WinSendMsg(container, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&insert));
}

void SendVirtualKey(HWND container, USHORT virtualKey) {
    WinSendMsg(container, WM_CHAR, KeyFlags(), MPFROM2SHORT(0, virtualKey));
}

void PostVirtualKey(HWND container, USHORT virtualKey) {
    WinPostMsg(container, WM_CHAR, KeyFlags(), MPFROM2SHORT(0, virtualKey));
}

void InsertColumnsFirst(HWND container, PFIELDINFO first, ULONG count) {
    FIELDINFOINSERT insert{};
    insert.cb = sizeof(insert);
    insert.pFieldInfoOrder = CmaPointer<FIELDINFO>(CMA_FIRST);
    insert.fInvalidateFieldInfo = TRUE;
    insert.cFieldInfoInsert = count;
    WinSendMsg(container, CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&insert));
}
