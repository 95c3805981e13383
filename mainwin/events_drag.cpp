#include "mainwin/events_drag.h"

#include "fileops/drive_services.h"
#include "mainwin/events_container.h"
#include "mainwin/object_window_drop.h"
#include "panels/drag_rules.h"
#include "panels/drag_source.h"
#include "panels/drop_state.h"
#include "state/app_state.h"

namespace {

bool IsPane(USHORT containerId) {
    return containerId == kTreeContainerId || containerId == kFileContainerId;
}

// Drags from this program's panes and from another running copy's file
// pane are taken; anything else, from other programs, is refused.
MRESULT OnDragOver(AppState& state, const CNRDRAGINFO& info) {
    if (DropGateTaken() || !DrgAccessDraginfo(info.pDragInfo))
        return MRFROM2SHORT(DOR_NODROP, 0);
    PDRAGINFO dragInfo = info.pDragInfo;
    MRESULT answer = MRFROM2SHORT(DOR_NODROPOP, 0);
    USHORT accepted = AcceptedOperation(dragInfo->usOperation);
    HWND source = dragInfo->hwndSource;
    if ((IsOwnContainer(state, source) || CarriesOwnMarker(source)) && accepted != 0)
        answer = ItemsAnswer(dragInfo, accepted);
    DrgFreeDraginfo(dragInfo);
    return answer;
}

MRESULT OnDrop(AppState& state, USHORT containerId, const CNRDRAGINFO& info) {
    if (!DriveReady(state.sourceDrive))
        return MRFROM2SHORT(DOR_NODROPOP, 0);
    PostPaneDrop(state, containerId, info.pDragInfo, info.pRecord);
    return MRFROMLONG(0);
}

}  // namespace

MRESULT OnPaneDragNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info,
                               bool& handled) {
    handled = true;
    auto* dragInfo = static_cast<const CNRDRAGINFO*>(PVOIDFROMMP(info));
    switch (code) {
        case CN_INITDRAG:
            if (auto* init = static_cast<const CNRDRAGINIT*>(PVOIDFROMMP(info)))
                StartDrag(state, init->pRecord, init->hwndCnr);
            return MRFROMLONG(0);
        case CN_DRAGLEAVE:
            return MRFROMLONG(0);
        case CN_DRAGOVER:
            if (!IsPane(containerId) || dragInfo == nullptr || dragInfo->pDragInfo == nullptr)
                return MRFROMLONG(0);
            return OnDragOver(state, *dragInfo);
        case CN_DROP:
            if (!IsPane(containerId) || dragInfo == nullptr || dragInfo->pDragInfo == nullptr)
                return MRFROM2SHORT(DOR_NODROPOP, 0);
            return OnDrop(state, containerId, *dragInfo);
        default:
            handled = false;
            return MRFROMLONG(0);
    }
}
