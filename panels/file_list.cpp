// FileList.
#include "panels/file_list.h"

#include "panels/container_calls.h"
#include "panels/panels_trace.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The number of detail columns: CM_ALLOCDETAILFIELDINFO is asked for this many, and kColumns must
// hold exactly this many entries, because InsertColumns walks the FIELDINFO chain and the table
// together.
constexpr ULONG kColumnCount = 3;

// One detail column as InsertColumns writes it into a FIELDINFO: the title text, the data kind and
// both alignments as CFA_ flags, and the offset within FileRecord of the field that the column
// reads.
struct ColumnSpec {
    PCSZ title;
    ULONG dataKind;
    ULONG dataAlignment;
    ULONG titleAlignment;
    ULONG recordOffset;
};

// The size column reads the 64-bit size itself, so it shows 5,000,000,000
// for a 5 GB file instead of a wrapped 32-bit value.
const ColumnSpec kColumns[kColumnCount] = {
    {"File Name", CFA_STRING | CFA_OWNER, CFA_LEFT, CFA_LEFT, offsetof(FileRecord, nameRef)},
    {"File Size", CFA_ULONGLONG, CFA_RIGHT, CFA_CENTER, offsetof(FileRecord, size)},
    {"Attrib    Date     Time", CFA_STRING, CFA_LEFT, CFA_LEFT,
     offsetof(FileRecord, detailTextRef)},
};

// Maps a stored view code to the container's window attributes. An unknown code gives 0, which
// SetView takes as "change nothing". The text, icon and single-column views are owner-drawn, and
// only the text and icon views flow into several columns.
ULONG ViewAttributesOf(ULONG viewCode) {
    switch (viewCode) {
        case kViewDetails:
            return CV_DETAIL;
        case kViewDetailsWithTitles:
            return CV_DETAIL | CA_DETAILSVIEWTITLES;
        case kViewText:
            return CV_TEXT | CV_FLOW | CA_OWNERDRAW;
        case kViewIcons:
            return CV_NAME | CV_FLOW | CA_OWNERDRAW;
        case kViewSingleColumn:
            return CV_TEXT | CA_OWNERDRAW;
        default:
            return 0;
    }
}

// Asks the system for the date order of the current country. When the query fails the result is 0,
// which PutDate writes as month-day-year.
ULONG QueryDateFormat() {
    COUNTRYCODE country{0, 0};
    COUNTRYINFO info{};
    ULONG length = 0;
    if (DosQueryCtryInfo(sizeof(info), &country, &info, &length) != NO_ERROR)
        return 0;
    return info.fsDateFmt;
}

// Copies at most CCHMAXPATH characters and always writes a terminator into the buffer's last byte.
// A longer source is cut instead of running past the buffer, and a source that reaches the limit,
// which strncpy leaves unterminated, still ends properly.
void CopyPath(CHAR (&target)[kPathBufferSize], PCSZ source) {
    std::strncpy(target, source, CCHMAXPATH);
    target[CCHMAXPATH] = '\0';
}

// "\.." stands for the root, as the parent of a top-level directory.
bool IsRootParentPath(PCSZ path) {
    // Only the length and the last two characters are checked, so any three-character path that
    // ends in ".." counts as the root.
    return std::strlen(path) == 3 && path[1] == '.' && path[2] == '.';
}

// A count of 0 with CMA_FREE removes and frees every column and every record. No CMA_INVALIDATE is
// passed, so the container is not repainted here.
void RemoveAllColumnsAndRecords(HWND container) {
    WinSendMsg(container, CM_REMOVEDETAILFIELDINFO, MPVOID, MPFROM2SHORT(0, CMA_FREE));
    WinSendMsg(container, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
}

}  // namespace

// The date format is read once, so records show the country's date order as it was when the list
// was made. The container starts in the plain text view with no title.
FileList::FileList(HWND container, ULONG drive) : container_(container), drive_(drive) {
    dateFormat_ = QueryDateFormat();
    DosSetDefaultDisk(drive);
    containerInfo_.cb = sizeof(containerInfo_);
    containerInfo_.flWindowAttr = CV_TEXT;
    containerInfo_.pszCnrTitle = nullptr;
    WinSendMsg(container_, CM_SETCNRINFO, MPFROMP(&containerInfo_),
               MPFROMLONG(CMA_FLWINDOWATTR | CMA_CNRTITLE));
}

FileList::~FileList() {
    RemoveAllColumnsAndRecords(container_);
}

// A null path or "\.." leaves directoryPath_ empty, and Fill then searches the root. For example,
// drive 3 with "\A" gives the pattern "C:\A\*.*", while drive 3 with "\.." gives "C:\*.*".
void FileList::SetDirectory(PCSZ path, ULONG drive) {
    DosSetDefaultDisk(drive);
    drive_ = drive;
    if (path && !IsRootParentPath(path))
        CopyPath(directoryPath_, path);
    else
        directoryPath_[0] = '\0';
    // The old records describe the previous directory, so they go at once; the caller fills the
    // list afterwards.
    Clear();
}

void FileList::Clear() {
    RemoveAllColumnsAndRecords(container_);
}

// The columns come first because Clear removed them. Drive 1 gives '@'+1, which is 'A'. Each
// search batch becomes records as it arrives, the sort runs once over all of them, and VK_HOME
// puts the cursor on the first record.
APIRET FileList::Fill(ULONG attributeFilter) {
    InsertColumns();
    // Six bytes over a path buffer hold the drive letter, the colon and "\*.*"; the path buffer's
    // own terminator byte covers the pattern's.
    CHAR pattern[kPathBufferSize + 6];
    std::snprintf(pattern, sizeof(pattern), "%c:%s\\*.*", static_cast<char>('@' + drive_),
                  directoryPath_);
    APIRET rc = search_.Run(pattern, HDIR_SYSTEM, attributeFilter,
                            [this](const SearchBatch& batch) { AddBatch(batch); });
    TracePanels("file list %s: search %lu", pattern, static_cast<unsigned long>(rc));
    SortRecords();
    SendVirtualKey(container_, VK_HOME);
    return rc;
}

void FileList::SetSort(USHORT sortKind) {
    sortKind_ = sortKind;
    SortRecords();
}

// Only known codes are stored in containerInfo_. AddBatch reads flWindowAttr to decide whether to
// load icons, so switching to the icon view gives icons only to records added afterwards.
void FileList::SetView(ULONG viewCode) {
    ULONG attributes = ViewAttributesOf(viewCode);
    if (attributes == 0)
        return;
    containerInfo_.flWindowAttr = attributes;
    WinSendMsg(container_, CM_SETCNRINFO, MPFROMP(&containerInfo_), MPFROMLONG(CMA_FLWINDOWATTR));
}

// Walks the top-level records with CMA_FIRST and CMA_NEXT, counting each one and adding its 64-bit
// size.
ListTotals FileList::DirectoryTotals() const {
    ListTotals totals{0, 0};
    for (PRECORDCORE record = QueryRecord(container_, nullptr, CMA_FIRST); record;
         record = QueryRecord(container_, record, CMA_NEXT)) {
        ++totals.count;
        totals.bytes += AsFileRecord(record)->size;
    }
    return totals;
}

// The container hands back a chain of kColumnCount FIELDINFO structures. Each is filled from
// kColumns in order, and the whole chain is inserted at the front. A width of 0 lets the container
// size the column. If allocation fails, the list has no columns, but Fill still goes on.
void FileList::InsertColumns() {
    auto* first = static_cast<PFIELDINFO>(PVOIDFROMMR(
        WinSendMsg(container_, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(kColumnCount), MPVOID)));
    if (!first)
        return;
    PFIELDINFO column = first;
    for (const ColumnSpec& spec : kColumns) {
        column->flData = spec.dataKind | spec.dataAlignment | CFA_HORZSEPARATOR;
        column->flTitle = spec.titleAlignment | CFA_FITITLEREADONLY;
        column->pTitleData = const_cast<char*>(spec.title);
        column->offStruct = spec.recordOffset;
        column->cxWidth = 0;
        column = column->pNextFieldInfo;
    }
    InsertColumnsFirst(container_, first, kColumnCount);
}

// Allocates one record per entry of the batch. If that allocation fails, the whole batch is
// missing from the list and only a trace reports it.
void FileList::AddBatch(const SearchBatch& batch) {
    PRECORDCORE first = AllocateRecords(container_, kFileRecordExtraBytes, batch.Count());
    if (!first) {
        TracePanels("file list: a batch of %lu entries dropped",
                    static_cast<unsigned long>(batch.Count()));
        return;
    }
    bool loadIcons = (containerInfo_.flWindowAttr & CV_NAME) != 0;
    PRECORDCORE current = first;
    PRECORDCORE lastBuilt = nullptr;
    ULONG built = 0;
    // An entry that builds no record (only ".") leaves `current` where it is, so the next entry
    // reuses that record. The built records therefore stay contiguous at the front of the chain,
    // and lastBuilt marks where they end.
    batch.ForEach([&](const FILEFINDBUF3& entry) {
        FileRecord& record = *AsFileRecord(current);
        if (BuildFileRecord(record, entry, directoryPath_, dateFormat_) == RecordBuilt::kNo)
            return;
        if (loadIcons) {
            record.core.hptrIcon = WinLoadFileIcon(record.fullPath, FALSE);
            record.core.hptrMiniIcon = record.core.hptrIcon;
        }
        ++built;
        lastBuilt = current;
        current = current->preccNextRecord;
    });
    // Records left over by "." go back rather than stay allocated.
    FreeRecordsAfter(container_, first, lastBuilt);
    // Inserting `built` records from `first` takes exactly the built prefix of the chain.
    // Repaint::kNo leaves drawing to a later repaint.
    if (built > 0)
        InsertRecords(container_, first, built, nullptr, Repaint::kNo);
}

// A sort kind without a comparison leaves the records in the order they were inserted.
void FileList::SortRecords() {
    SortOrder order = SortOrderOf(sortKind_);
    if (!order.comparison)
        return;
    WinSendMsg(container_, CM_SORTRECORD, reinterpret_cast<MPARAM>(order.comparison),
               MPFROMLONG(static_cast<ULONG>(order.direction)));
}
