// Search entries and records built by hand for the record and sort tests.
#pragma once

#include <os2.h>

#include <cstring>
#include <string>

#include "panels/file_record.h"

namespace paneltest {

struct EntryDate {
    unsigned year;  // full year, 1980 to 2107
    unsigned month;
    unsigned day;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
};

inline FILEFINDBUF3 MakeEntry(const std::string& name, ULONG attributes, ULONGLONG size,
                              EntryDate date = {1999, 3, 5}) {
    FILEFINDBUF3 entry{};
    entry.fdateLastWrite.year = static_cast<USHORT>(date.year - 1980);
    entry.fdateLastWrite.month = static_cast<USHORT>(date.month);
    entry.fdateLastWrite.day = static_cast<USHORT>(date.day);
    entry.ftimeLastWrite.hours = static_cast<USHORT>(date.hour);
    entry.ftimeLastWrite.minutes = static_cast<USHORT>(date.minute);
    entry.ftimeLastWrite.twosecs = static_cast<USHORT>(date.second / 2);
    entry.cbFile = size;
    entry.attrFile = attributes;
    entry.cchName = static_cast<UCHAR>(name.size());
    std::memcpy(entry.achName, name.c_str(), name.size() + 1);
    return entry;
}

// A file list record of `directory` built from an entry, as Fill builds it.
inline FileRecord MakeRecord(const std::string& name, ULONG attributes, ULONGLONG size = 0,
                             EntryDate date = {1999, 3, 5}, const std::string& directory = "") {
    FileRecord record{};
    BuildFileRecord(record, MakeEntry(name, attributes, size, date), directory.c_str(), 0);
    return record;
}

}  // namespace paneltest
