// DropRequest: the block that drags, drops and the Choose Destination dialog
// share. Before the dialog it says where the drop landed and which operation
// to preselect; afterwards it holds the user's choice.
#pragma once

#include <os2.h>

#include "panels/file_record.h"
#include "state/window_state.h"

// Bits of DropRequest::flags.
inline constexpr USHORT kDropReplace = 0x01;
inline constexpr USHORT kDropCopy = 0x02;
inline constexpr USHORT kDropMove = 0x04;
inline constexpr USHORT kDropZip = 0x08;
inline constexpr USHORT kDropUnzip = 0x10;
inline constexpr USHORT kDropCancelled = 0x20;
inline constexpr USHORT kDropRendered = 0x40;  // rendered for another copy of the program
inline constexpr USHORT kDropAppend = 0x80;

struct DropRequest {
    USHORT size = kDropRequestSize;
    // Before the dialog the drive-relative target directory ("" for the
    // root); after it the full destination the user accepted ("C:\DIR").
    CHAR targetPath[kPathBufferSize]{};
    // Before the dialog the name of the record dropped on; after it the
    // file-name pattern ("*").
    CHAR targetName[kPathBufferSize]{};
    USHORT targetLength = 0;
    USHORT singleRecordFlag = 0;  // 1: the dragged record was not marked and went alone
    PRECORDCORE singleRecord = nullptr;
    HWND dragSourceObjectWindow = NULLHANDLE;
    USHORT flags = 0;
};
