// Small wrappers of the container messages that the file list and the
// directory tree both send.
#pragma once

#include <os2.h>

#include <string>

// The record a CM_QUERYRECORD-style query answered. The container answers -1
// for a record it no longer holds (one a refill has just removed); that, like
// no record, is none.
PRECORDCORE RecordAnswer(MRESULT answer);

// CM_QUERYRECORD: `relation` is CMA_FIRST, CMA_NEXT, CMA_PREV or
// CMA_FIRSTCHILD; none when there is no such record or `record` has left.
PRECORDCORE QueryRecord(HWND container, PRECORDCORE record, USHORT relation);
// The first record in item order whose text begins with `prefix`, case
// ignored: one message, however many records the container holds.
PRECORDCORE SearchRecordByPrefix(HWND container, const std::string& prefix);

// CM_QUERYRECORDEMPHASIS: the next record after `after` (none: from the
// first) with the emphasis; none when there is none or `after` has left.
PRECORDCORE QueryRecordWithEmphasis(HWND container, PRECORDCORE after, ULONG emphasis);

// CM_ALLOCRECORD of `count` records with `extraBytes` each, chained.
PRECORDCORE AllocateRecords(HWND container, ULONG extraBytes, ULONG count);

// Cuts the chain after `lastKept` and releases the records that follow it
// (allocated ones that were never inserted).
void FreeRecordsAfter(HWND container, PRECORDCORE first, PRECORDCORE lastKept);

enum class Repaint { kNo, kYes };

// CM_INSERTRECORD of the first `count` records of a chain at the end of
// `parent`'s children (none: the top level), top of the z-order.
void InsertRecords(HWND container, PRECORDCORE first, ULONG count, PRECORDCORE parent,
                   Repaint repaint);

// CM_INSERTDETAILFIELDINFO of a chain of `count` columns before all others,
// repainted.
void InsertColumnsFirst(HWND container, PFIELDINFO first, ULONG count);

// One press of a virtual key without a character, as if typed.
void SendVirtualKey(HWND container, USHORT virtualKey);
void PostVirtualKey(HWND container, USHORT virtualKey);
