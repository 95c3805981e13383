// What the attributes dialog does to one entry: a new last-write date and
// time, and a new set of the four changeable attributes.
#pragma once

#include <os2.h>

inline constexpr ULONG kChangeableAttributes =
    FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// Opens the file for reading and writing (a directory cannot be opened and
// fails), sets its last-write date and time and closes it. A read-only file
// is writable for that moment only: its attributes are the old ones
// afterwards, whether the change worked or not.
APIRET SetLastWrite(PCSZ path, FDATE date, FTIME time);

// Writes `wanted` (of the four changeable bits) and keeps the directory and
// volume bits; `result` gets the attributes the entry has afterwards, which
// on this system may differ from those asked for (a name beginning with "."
// stays hidden).
APIRET ReplaceAttributes(PCSZ path, ULONG wanted, ULONG& result);
