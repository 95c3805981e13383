// SetLastWrite and ReplaceAttributes.
#include "panels/attribute_changes.h"

namespace {

constexpr ULONG kKeptAttributes = FILE_DIRECTORY | 0x08;  // and the volume bit

APIRET QueryAttributes(PCSZ path, ULONG& attributes) {
    FILESTATUS3 status{};
    APIRET rc = DosQueryPathInfo(path, FIL_STANDARD, &status, sizeof status);
    attributes = status.attrFile;
    return rc;
}

// Zero dates and times leave the times alone: only the attributes change.
APIRET WriteAttributes(PCSZ path, ULONG attributes) {
    FILESTATUS3 status{};
    status.attrFile = attributes & (kChangeableAttributes | kKeptAttributes);
    return DosSetPathInfo(path, FIL_STANDARD, &status, sizeof status, 0);
}

APIRET WriteTimeThroughHandle(PCSZ path, FDATE date, FTIME time) {
    HFILE file = 0;
    ULONG action = 0;
    APIRET rc = DosOpen(
        path, &file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
        OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE | OPEN_FLAGS_NOINHERIT, nullptr);
    if (rc != NO_ERROR)
        return rc;
    FILESTATUS3 status{};
    status.fdateLastWrite = date;
    status.ftimeLastWrite = time;
    rc = DosSetFileInfo(file, FIL_STANDARD, &status, sizeof status);
    DosClose(file);
    return rc;
}

}  // namespace

APIRET SetLastWrite(PCSZ path, FDATE date, FTIME time) {
    ULONG old = 0;
    if (APIRET rc = QueryAttributes(path, old); rc != NO_ERROR)
        return rc;
    bool readOnly = (old & FILE_READONLY) != 0;
    if (readOnly) {
        if (APIRET rc = WriteAttributes(path, old & ~FILE_READONLY); rc != NO_ERROR)
            return rc;
    }
    APIRET rc = WriteTimeThroughHandle(path, date, time);
    if (readOnly) {
        APIRET restored = WriteAttributes(path, old);
        if (rc == NO_ERROR)
            rc = restored;
    }
    return rc;
}

APIRET ReplaceAttributes(PCSZ path, ULONG wanted, ULONG& result) {
    ULONG old = 0;
    if (APIRET rc = QueryAttributes(path, old); rc != NO_ERROR)
        return rc;
    ULONG attributes = (old & kKeptAttributes) | (wanted & kChangeableAttributes);
    if (APIRET rc = WriteAttributes(path, attributes); rc != NO_ERROR)
        return rc;
    return QueryAttributes(path, result);
}
