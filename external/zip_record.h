// ZipRecord: the container record of one archive member in the zip viewer.
#pragma once

#include <os2.h>

// The container's standard record followed by references to the member's
// texts. The texts live in the viewer's listing (ZipListing) for as long as
// the viewer does, so a name or comment of any length is shown whole.
struct ZipRecord {
    RECORDCORE core;
    PSZ columnsRef;  // sizes, method, ratio, date, time and checksum as listed
    PSZ nameRef;     // the stored name, paths included
    PSZ commentRef;  // one comment line; "" when there is none
};

inline constexpr ULONG kZipRecordExtraBytes = sizeof(ZipRecord) - sizeof(RECORDCORE);

inline ZipRecord* AsZipRecord(PRECORDCORE record) {
    return reinterpret_cast<ZipRecord*>(record);
}
