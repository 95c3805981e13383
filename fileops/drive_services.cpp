// DriveReady and the pointer it shows meanwhile.
#include "fileops/drive_services.h"

void ShowSystemPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

bool DriveReady(ULONG drive) {
    ShowSystemPointer(SPTR_WAIT);
    FSALLOCATE allocation{};
    APIRET rc = DosQueryFSInfo(drive, FSIL_ALLOC, &allocation, sizeof(allocation));
    ShowSystemPointer(SPTR_ARROW);
    return rc == NO_ERROR;
}
