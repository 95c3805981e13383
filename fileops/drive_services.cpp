// DriveReady.
#include "fileops/drive_services.h"

bool DriveReady(ULONG drive) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    FSALLOCATE allocation{};
    APIRET rc = DosQueryFSInfo(drive, FSIL_ALLOC, &allocation, sizeof(allocation));
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    return rc == NO_ERROR;
}
