// FileList: the entries of the source directory in the file pane's container,
// with the three detail columns, the sort order and the view mode.
#pragma once

#include <os2.h>

#include "panels/directory_search.h"
#include "panels/file_record.h"
#include "panels/record_sort.h"

// The view codes stored in the settings.
enum ViewCode : ULONG {
    kViewDetails = 1,
    kViewDetailsWithTitles = 2,
    kViewText = 4,
    kViewIcons = 8,
    kViewSingleColumn = 16,
};

// Byte totals are 64-bit so that large files do not wrap the sum.
struct ListTotals {
    ULONG count;
    ULONGLONG bytes;
};

// No lock of its own: every refill takes its turn at the program's fill gate
// (panels/file_list_fills.h), and the container runs every request on its own
// thread.
class FileList {
  public:
    // Makes `drive` current (1 = A:) and gives the container the text view.
    FileList(HWND container, ULONG drive);
    // Removes the columns and records, releasing them.
    ~FileList();
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    // Makes the drive current and the list's directory `path` (drive-relative,
    // \A\B; none or "\.." for the root), then clears.  Does not fill.  Fills
    // read this drive whatever drive another thread makes current meanwhile.
    void SetDirectory(PCSZ path, ULONG drive);
    // Removes all columns and records without repainting.
    void Clear();
    // Reads the directory into the cleared container: hidden, system and
    // directory entries only when their bit is in `attributeFilter`. Returns
    // the result of the directory search's first call.
    APIRET Fill(ULONG attributeFilter);
    // Sorts now and remembers the order for later fills (codes 1 to 8).
    void SetSort(USHORT sortKind);
    // Applies a view code; other values change nothing.
    void SetView(ULONG viewCode);
    // Every record, ".." and directories included, and the sum of their sizes.
    ListTotals DirectoryTotals() const;

    HWND Container() const { return container_; }
    PCSZ DirectoryPath() const { return directoryPath_; }
    USHORT CurrentSortKind() const { return sortKind_; }
    ULONG ViewAttributes() const { return containerInfo_.flWindowAttr; }
    ULONG DateFormat() const { return dateFormat_; }

  private:
    void InsertColumns();
    void AddBatch(const SearchBatch& batch);
    void SortRecords();

    CNRINFO containerInfo_{};
    HWND container_;
    ULONG drive_;
    DirectorySearch search_;
    CHAR directoryPath_[kPathBufferSize]{};
    USHORT sortKind_ = kSortNameAscending;
    ULONG dateFormat_ = 0;
};
