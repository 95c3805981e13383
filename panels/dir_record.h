// DirRecord: the record of one directory in a directory tree.  It has the
// layout and allocation size of FileRecord; the fields differ in use.
#pragma once

#include <os2.h>

#include "panels/file_record.h"

// displayName has no trailing "\", year is the raw count of years since 1980,
// detailText stays empty.
using DirRecord = FileRecord;

// The folder images every record of one tree shares.
struct TreeIcons {
    HPOINTER collapsed;             // a closed directory: the normal icon
    HPOINTER expanded;              // an open leaf, and the in-use ".." record
    PTREEITEMDESC itemDescription;  // shared by all records of the tree
};

enum class TreeLevel { kRoot, kUnderParent };

// Fills a zeroed record from a search entry of `directoryPath`.  "." builds
// nothing, nor does ".." below the root; a ".." that the file system reports
// at a drive's root becomes an in-use record with the empty path, which
// entering ignores.
RecordBuilt BuildDirRecord(DirRecord& record, const FILEFINDBUF3& entry, PCSZ directoryPath,
                           TreeLevel level, const TreeIcons& icons);

inline bool IsInUseRecord(const DirRecord& record) {
    return (record.core.flRecordAttr & CRA_INUSE) != 0;
}
