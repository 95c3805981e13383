/*
 * Starts a drag of file records out of a pane container and returns only when the drag has ended.
 * StartDrag resets the shared DropRequest and the drive buttons' emphasis. It then takes the
 * marked records, or the pointed record alone, in which case it notes that choice in the request
 * and in SingleRecordPath. It builds one DRAGITEM per record, shows source emphasis, runs DrgDrag
 * and removes the emphasis afterwards.
 */
#include "panels/drag_source.h"

#include <algorithm>
#include <string>
#include <vector>

#include "panels/container_queries.h"
#include "panels/drag_rules.h"
#include "panels/drive_button_drop.h"
#include "panels/drop_state.h"
#include "state/app_state.h"

namespace {

// Offset of the drag icon from the pointer, used for both the x and the y axis.
constexpr SHORT kImageOffset = -14;

// Walks FirstSelectedRecord and NextSelectedRecord until null, so the records come in the
// container's order; the vector is empty when none is marked.
std::vector<FileRecord*> SelectedRecords(HWND container) {
    std::vector<FileRecord*> records;
    for (FileRecord* record = FirstSelectedRecord(container); record;
         record = NextSelectedRecord(container, record))
        records.push_back(record);
    return records;
}

// Every item gets handles of its own, so that the target may delete the
// handles of the whole drag information without deleting one twice.
DRAGITEM ItemFor(HWND container, ULONG index, const std::string& containerName,
                 const FileRecord& record) {
    std::string name = DragItemName(record);
    DRAGITEM item{};
    item.hwndItem = container;
    item.ulItemID = index;
    item.hstrType = DrgAddStrHandle(kDragType);
    item.hstrRMF = DrgAddStrHandle(kDragRMF);
    item.hstrContainerName = DrgAddStrHandle(containerName.c_str());
    item.hstrSourceName = DrgAddStrHandle(name.c_str());
    item.hstrTargetName = DrgAddStrHandle(name.c_str());
    item.fsControl = 0;
    item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
    return item;
}

void SetSourceEmphasis(HWND container, const std::vector<FileRecord*>& records, bool on) {
    for (FileRecord* record : records)
        SetRecordEmphasis(container, record, CRA_SOURCE, on);
}

}  // namespace

ULONG StartDrag(AppState& state, PRECORDCORE record, HWND container) {
    // The request is shared with a drop still being carried out, so no drag may reset it
    // meanwhile.
    if (DropGateTaken())
        return 0;
    DropRequest& request = ProgramDropRequest();
    // Clears the target, flags and single record left by the previous drag before this one fills
    // them in.
    ResetDropRequest(request);
    ForgetDriveButtonEmphasis();
    if (record == nullptr)
        return 0;

    FileRecord* pointed = AsFileRecord(record);
    std::vector<FileRecord*> records = SelectedRecords(container);
    // A pointed record that is not marked goes alone and the marked ones are ignored; e.g. three
    // marked and a fourth pointed gives one item.
    if (std::find(records.begin(), records.end(), pointed) == records.end()) {
        records = {pointed};
        request.singleRecordFlag = 1;
        request.singleRecord = record;
        SingleRecordPath() = pointed->fullPath;
    }

    // The container name comes from the last record and is given to every item.
    std::string containerName = DragContainerName(state.sourceDrive, *records.back());
    PDRAGINFO dragInfo = DrgAllocDraginfo(static_cast<ULONG>(records.size()));
    // When allocation fails, no emphasis has been drawn yet, so returning here leaves nothing to
    // undo.
    if (dragInfo == nullptr)
        return 0;
    for (ULONG index = 0; index < records.size(); ++index) {
        DRAGITEM item = ItemFor(container, index, containerName, *records[index]);
        DrgSetDragitem(dragInfo, &item, sizeof item, index);
    }
    SetSourceEmphasis(container, records, true);

    DRAGIMAGE image{};
    image.cb = sizeof image;
    // One record shows the single-file pointer; two or more show the multiple-file one.
    image.hImage =
        WinQuerySysPointer(HWND_DESKTOP, records.size() == 1 ? SPTR_FILE : SPTR_MULTFILE, FALSE);
    image.fl = DRG_ICON;
    image.cxOffset = kImageOffset;
    image.cyOffset = kImageOffset;
    // Runs the drag modally until it ends on button 2 or is cancelled; only then does StartDrag go
    // on.
    DrgDrag(container, dragInfo, &image, 1, VK_BUTTON2, nullptr);

    DrgFreeDraginfo(dragInfo);
    // The records stay marked as they were; the drag's own emphasis goes.
    SetSourceEmphasis(container, records, false);
    // Puts the arrow back after the drag pointer.
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    return 1;
}
