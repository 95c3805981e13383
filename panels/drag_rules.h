// The rules every drag target of the program applies alike: which drag
// operations are taken and as what, which sources are the program's own,
// where a drop on a pane lands, and the names exchanged with another
// running copy when it renders a drop.
#pragma once

#include <os2.h>

#include <string>

#include "panels/file_record.h"

struct AppState;

// Window word 0 of every file pane container of the program, in any running
// copy: a drag source that carries it is a file pane of this program.
inline constexpr ULONG kOwnFilePaneMarker = 123456;

inline constexpr PCSZ kDragType = "Unknown";
inline constexpr PCSZ kDragRMF = "<DRM_OS2FILE,DRF_UNKNOWN>";
inline constexpr PCSZ kDragMechanism = "DRM_OS2FILE";
inline constexpr PCSZ kDragFormat = "DRF_UNKNOWN";

// The operation a drag is carried out as: DO_COPY, DO_MOVE (also for no
// modifier key held), or 0 for one that is refused.
USHORT AcceptedOperation(USHORT dragOperation);
// The DropRequest bit of an accepted operation (kDropCopy or kDropMove).
USHORT RequestFlagOf(USHORT acceptedOperation);

// Every item in turn decides: DOR_DROP when it supports the operation and
// offers our mechanism and format, DOR_NEVERDROP when it supports it but
// offers something else, DOR_NODROPOP when it does not support it. The last
// item's answer counts; the operation goes into the high word.
MRESULT ItemsAnswer(PDRAGINFO dragInfo, USHORT acceptedOperation);

bool IsOwnContainer(const AppState& state, HWND window);
// A file pane of another running copy (or of this one).
bool CarriesOwnMarker(HWND window);

// The directory an item is dragged from: the drive letter, ":" and the
// record's path without its name, ending in "\" ("C:\DIR\").
std::string DragContainerName(ULONG sourceDrive, const FileRecord& record);
// The name a dragged record goes by: its displayName without the trailing
// "\" that a directory shows in the file pane.
std::string DragItemName(const FileRecord& record);

// Where a drop on a pane lands, before the dialog: a drive-relative
// directory ("" for the root) and the name of the record dropped on.
struct DropPlace {
    std::string targetPath;
    std::string targetName;
};
// `record` is the record under the drop point (none: empty space);
// `sourcePath` the source directory ("C:\DIR" or "C:\").
DropPlace PlaceOfDrop(USHORT containerId, const FileRecord* record, const std::string& sourcePath);

// What a copy that renders a drop for another copy is told: "D:\DIR\NAME".
std::string RenderToName(ULONG dropDrive, const std::string& targetPath,
                         const std::string& itemName);
// The drive and drive-relative directory a render-to name points into
// ("" for the root); drive 0 when the name holds no drive letter.
struct RenderTarget {
    ULONG drive = 0;
    std::string targetPath;
};
RenderTarget TargetOfRenderName(const std::string& renderToName);

// The operation a drop is carried out as: AcceptedOperation, and for no
// modifier key held also a readable container name of the first item;
// 0 when the drop is refused.
USHORT AcceptedDropOperation(PDRAGINFO dragInfo);
