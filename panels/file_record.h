// FileRecord: the container record of one entry of the file list, and how a
// directory search entry becomes one.
#pragma once

#include <os2.h>

inline constexpr ULONG kPathBufferSize = CCHMAXPATH + 1;
inline constexpr ULONG kDetailTextSize = 25;

// The container's standard record followed by the entry's own fields.  Other
// panes read displayName, fullPath, attributes and size of marked records.
struct FileRecord {
    RECORDCORE core;
    PSZ nameRef;  // -> displayName; the name column reads it
    UCHAR day;
    UCHAR month;
    USHORT year;  // 80-99 for 1980-1999, 0-79 for 2000-2079, 180 up after 2079
    UCHAR hour;
    UCHAR minute;
    UCHAR twoSeconds;
    // 64-bit so that a file of 4 GiB or more shows and sums its full size.
    ULONGLONG size;
    CHAR displayName[kPathBufferSize];  // a directory's name ends in "\"
    CHAR fullPath[kPathBufferSize];     // drive-relative, never a trailing "\"
    ULONG attributes;   // FILE_ bits; FILE_LINK marks a link, listed like its target
    PSZ detailTextRef;  // -> detailText; the third column reads it
    CHAR detailText[kDetailTextSize];
};
using PFILERECORD = FileRecord*;

// What CM_ALLOCRECORD is asked for beyond the standard record.
inline constexpr ULONG kFileRecordExtraBytes = sizeof(FileRecord) - sizeof(RECORDCORE);

inline FileRecord* AsFileRecord(PRECORDCORE record) {
    return reinterpret_cast<FileRecord*>(record);
}

// The date fields of a record from a search entry's last-write date and time;
// `year` is left as the raw count of years since 1980.
void SetRecordDateTime(FileRecord& record, FDATE date, FTIME time);

// The 24 characters of the third column: attribute letters, the date in the
// country's order (dateFormat of DosQueryCtryInfo) and a 12-hour time.
void FormatDetailText(FileRecord& record, ULONG dateFormat);

// displayName from the entry's name, zero-filled.
void CopyEntryName(FileRecord& record, const FILEFINDBUF3& entry);

// Points the name and detail references and the view texts at the record's
// own buffers.
void LinkRecordTexts(FileRecord& record);

// The parent of a drive-relative directory path: \A\B gives \A, \A gives "".
void ParentDirectoryPath(PCSZ directoryPath, CHAR (&parent)[kPathBufferSize]);

// directoryPath + "\" + name; false when that would not fit a path buffer.
bool JoinDirectoryPath(PCSZ directoryPath, PCSZ name, CHAR (&path)[kPathBufferSize]);

// An entry whose drive-relative path would not fit a path buffer is still
// listed, with this path in place of its own: longer than any path or name
// a call accepts, so every operation on the entry fails with
// ERROR_FILENAME_EXCED_RANGE and reaches no other file.
void SetPathTooLong(CHAR (&path)[kPathBufferSize]);
bool PathTooLong(PCSZ fullPath);

enum class RecordBuilt { kYes, kNo };

// Fills a zeroed record from a search entry of `directoryPath` (the list's
// drive-relative directory).  "." builds no record; an entry whose path would
// not fit in a path buffer gets the too-long path.
RecordBuilt BuildFileRecord(FileRecord& record, const FILEFINDBUF3& entry, PCSZ directoryPath,
                            ULONG dateFormat);
