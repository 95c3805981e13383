// What a drop hands to the archive commands it starts.
#pragma once

#include <os2.h>

#include "panels/file_record.h"

struct DropOrigin {
    // The one record dragged alone; none: the marked records, as a command
    // takes them.
    FileRecord* singleRecord = nullptr;
    // The object window to post MSG_OBJECT_REFRESH to when the archiver has
    // ended (a drop rendered for another running copy); none: no one.
    HWND refreshObjectWindow = NULLHANDLE;
};
