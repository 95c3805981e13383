// What one copy or move run is asked to do: the values the copy and move
// dialogs and the drops hand to StartCopyMove.
#pragma once

#include <os2.h>

#include <string>

enum class CopyKind : USHORT { kCopy = 1, kMove = 2 };

// The copy option: 0 asks before replacing an existing target.
inline constexpr USHORT kCopyAsk = 0;
inline constexpr USHORT kCopyReplaceExisting = 1;

// The request keeps its own copies of the texts, so the caller's buffers
// may change while the run goes on.
struct CopyMoveRequest {
    std::string editPattern;  // "*" keeps each name, "*.BAK" renames; unused by a move
    std::string destination;  // "D:\BACKUP" or "D:\", no trailing backslash past a root
    USHORT copyOption = kCopyAsk;
    USHORT destinationLength = 0;  // how many leading characters of destination count
    CopyKind kind = CopyKind::kCopy;
    HWND sourceContainer = NULLHANDLE;  // the file pane's or the tree pane's container
    // A drop sets these: the run handles only this record (single-record
    // mode), and when it ends it posts MSG_OBJECT_REFRESH to this object
    // window (of the program copy the entries were dragged from).
    PRECORDCORE singleRecord = nullptr;
    HWND refreshObjectWindow = NULLHANDLE;
};
