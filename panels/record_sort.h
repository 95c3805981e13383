// The four orders of the file list (name, age, size, extension), each
// ascending or descending, as CM_SORTRECORD comparisons.
#pragma once

#include <os2.h>

#include "panels/file_record.h"

// The codes of the sort order, as stored in the settings.
enum SortKind : USHORT {
    kSortNameAscending = 1,
    kSortAgeAscending = 2,
    kSortSizeAscending = 3,
    kSortExtensionAscending = 4,
    kSortNameDescending = 5,
    kSortAgeDescending = 6,
    kSortSizeDescending = 7,
    kSortExtensionDescending = 8,
};

// The comparison's user value: 0 ascending, 1 descending.
enum class SortDirection : ULONG { kAscending = 0, kDescending = 1 };

// Byte-wise with A-Z folded to a-z: the difference of the first two folded
// bytes that differ (unsigned), 0 when equal.
SHORT CompareNames(PCSZ left, PCSZ right);

// Later gives +1, earlier -1; years below 50 count after years above 49.
// Seconds are not compared.
SHORT CompareDates(const FileRecord& left, const FileRecord& right);

// The text after the last "." of a name; "" without one or when the only "."
// leads the name (.profile).
PCSZ NameExtension(PCSZ name);

// Directories come before files in both directions.  Each takes the direction
// as its user value (MPFROMLONG of SortDirection).
SHORT CompareByName(PRECORDCORE left, PRECORDCORE right, PVOID direction);
SHORT CompareByAge(PRECORDCORE left, PRECORDCORE right, PVOID direction);
SHORT CompareBySize(PRECORDCORE left, PRECORDCORE right, PVOID direction);
SHORT CompareByExtension(PRECORDCORE left, PRECORDCORE right, PVOID direction);

struct SortOrder {
    PFNCNRSORT comparison;
    SortDirection direction;
};

// The comparison and direction of a code 1 to 8; no comparison otherwise.
SortOrder SortOrderOf(USHORT sortKind);
