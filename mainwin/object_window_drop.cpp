#include "mainwin/object_window_drop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "mainwin/object_window.h"
#include "panels/choose_destination_dialog.h"
#include "panels/drag_rules.h"
#include "panels/drop_choice.h"
#include "panels/drop_state.h"
#include "state/app_state.h"

namespace {

// The one drop handed over and not yet taken (the drop gate lets no second
// one in). MSG_OBJECT_DROP may also arrive from outside the process, so its
// parameter is only compared with this, never followed.
std::mutex pendingDropLock;
std::unique_ptr<PaneDrop> pendingDrop;

std::unique_ptr<PaneDrop> TakePendingDrop(const PaneDrop* claimed) {
    std::lock_guard lock(pendingDropLock);
    if (claimed == nullptr || claimed != pendingDrop.get())
        return nullptr;
    return std::move(pendingDrop);
}

void SetPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

void CopyText(CHAR (&buffer)[kPathBufferSize], const std::string& text) {
    size_t length = std::min<size_t>(text.size(), kPathBufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void ReleaseDragInfo(PDRAGINFO dragInfo) {
    DrgDeleteDraginfoStrHandles(dragInfo);
    DrgFreeDraginfo(dragInfo);
}

// The copy the entries come from renders the drop: it opens the dialog
// preset with this target and carries out the operation. This copy's
// object window goes along, to be told when the operation has ended.
void AskOtherCopyToRender(const PaneDrop& drop, HWND objectWindow) {
    PDRAGITEM item = DrgQueryDragitemPtr(drop.dragInfo, 0);
    if (item == nullptr)
        return;
    CHAR itemName[kPathBufferSize] = {};
    DrgQueryStrName(item->hstrTargetName, sizeof itemName, itemName);
    const DropRequest& request = ProgramDropRequest();
    std::string renderTo = RenderToName(drop.dropDrive, request.targetPath, itemName);
    PDRAGTRANSFER transfer = DrgAllocDragtransfer(1);
    if (transfer == nullptr)
        return;
    transfer->cb = sizeof(DRAGTRANSFER);
    transfer->hwndClient = drop.dragInfo->hwndSource;
    transfer->pditem = item;
    transfer->hstrSelectedRMF = item->hstrRMF;
    transfer->hstrRenderToName = DrgAddStrHandle(renderTo.c_str());
    transfer->usOperation = drop.dragInfo->usOperation;
    transfer->fsReply = 0;
    DrgSendTransferMsg(drop.dragInfo->hwndSource, DM_RENDER, MPFROMP(transfer),
                       reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(objectWindow)));
    DrgFreeDragtransfer(transfer);
}

}  // namespace

bool PostPaneDrop(AppState& state, USHORT containerId, PDRAGINFO dragInfo, PRECORDCORE record) {
    HWND objectWindow = state.objectWindow.Load();
    if (objectWindow == NULLHANDLE || !DrgAccessDraginfo(dragInfo))
        return false;
    if (!TakeDropGate()) {
        DrgFreeDraginfo(dragInfo);
        return false;
    }
    auto drop = std::make_unique<PaneDrop>();
    drop->containerId = containerId;
    drop->dragInfo = dragInfo;
    drop->onRecord = record != nullptr;
    if (record != nullptr)
        drop->record = *AsFileRecord(record);
    drop->dropDrive = state.sourceDrive;
    drop->sourcePath = state.sourcePath;
    PaneDrop* handedOver = drop.get();
    {
        std::lock_guard lock(pendingDropLock);
        pendingDrop = std::move(drop);
    }
    if (!WinPostMsg(objectWindow, MSG_OBJECT_DROP, MPFROM2SHORT(containerId, CN_DROP),
                    MPFROMP(handedOver))) {
        TakePendingDrop(handedOver);
        DrgFreeDraginfo(dragInfo);
        ReleaseDropGate();
        return false;
    }
    return true;
}

MRESULT ProcessPaneDrop(AppState& state, HWND objectWindow, const PaneDrop* posted) {
    std::unique_ptr<PaneDrop> drop = TakePendingDrop(posted);
    if (drop == nullptr)
        return MRFROMLONG(0);
    DropGateHold gate;
    SetPointer(SPTR_WAIT);
    USHORT accepted = AcceptedDropOperation(drop->dragInfo);
    if (accepted == 0) {
        DrgFreeDraginfo(drop->dragInfo);
        SetPointer(SPTR_ARROW);
        return MRFROMLONG(0);
    }
    DropRequest& request = ProgramDropRequest();
    request.flags |= RequestFlagOf(accepted);
    DropPlace place =
        PlaceOfDrop(drop->containerId, drop->onRecord ? &drop->record : nullptr, drop->sourcePath);
    CopyText(request.targetPath, place.targetPath);
    CopyText(request.targetName, place.targetName);
    request.targetLength = static_cast<USHORT>(std::strlen(request.targetPath));

    HWND source = drop->dragInfo->hwndSource;
    if (!IsOwnContainer(state, source)) {
        if (CarriesOwnMarker(source))
            AskOtherCopyToRender(*drop, objectWindow);
        ReleaseDragInfo(drop->dragInfo);
        SetPointer(SPTR_ARROW);
        return MRFROM2SHORT(1, accepted);
    }
    ReleaseDragInfo(drop->dragInfo);
    SetPointer(SPTR_ARROW);
    ChooseDestination(state, objectWindow, request, drop->dropDrive);
    CarryOutDropChoice(state, request, DropSite{objectWindow, source, drop->dropDrive});
    return MRFROM2SHORT(1, accepted);
}
