// The carrier of DM_RENDER between running copies.
#include "drg/remote_render.h"

#include <mutex>

#include "drg/drag_blocks.h"
#include "drg/drag_strings.h"
#include "drg/marshal.h"
#include "pm/peers/remote_windows.h"

namespace drg {

namespace {

// A flat copy of a DRAGTRANSFER: its item by value, its string handles as text and mp2 as a plain
// 64-bit number.
struct TransferData {
    HWND hwndClient = NULLHANDLE;
    ItemData item;
    std::string selectedRmf;
    std::string renderToName;
    ULONG ulTargetInfo = 0;
    USHORT usOperation = 0;
    USHORT fsReply = 0;
    std::uint64_t mp2 = 0;
};

// Fails when there is no transfer or no item. The writes below must stay in the order that Decode
// reads them.
bool Encode(MPARAM mp1, MPARAM mp2, std::string& bytes) {
    auto* transfer = static_cast<PDRAGTRANSFER>(PVOIDFROMMP(mp1));
    if (transfer == nullptr || transfer->pditem == nullptr) {
        return false;
    }
    ByteWriter out;
    out.U64(transfer->hwndClient);
    WriteItem(out, ItemDataOf(*transfer->pditem));
    out.Text(StringOf(transfer->hstrSelectedRMF));
    out.Text(StringOf(transfer->hstrRenderToName));
    out.U32(transfer->ulTargetInfo);
    out.U16(transfer->usOperation);
    out.U16(transfer->fsReply);
    // mp2 travels only as its pointer-sized value; the receiver gets the same number back, not
    // what it pointed to.
    out.U64(reinterpret_cast<std::uintptr_t>(mp2));
    bytes = out.Result();
    return true;
}

std::optional<TransferData> Decode(std::string_view bytes) {
    ByteReader in(bytes);
    TransferData data;
    std::uint32_t targetInfo = 0;
    // Any missing field or any trailing byte rejects the message, so Receive delivers nothing.
    if (!in.U64(data.hwndClient) || !ReadItem(in, data.item) || !in.Text(data.selectedRmf) ||
        !in.Text(data.renderToName) || !in.U32(targetInfo) || !in.U16(data.usOperation) ||
        !in.U16(data.fsReply) || !in.U64(data.mp2) || !in.AtEnd()) {
        return std::nullopt;
    }
    // Read into a fixed 32-bit value, then assigned to the ULONG field.
    data.ulTargetInfo = targetInfo;
    return data;
}

// The transfer as the receiving window sees it, with its item in a drag
// information block of this process; everything goes when the answer is in.
MRESULT Receive(std::string_view bytes, const std::function<MRESULT(MPARAM, MPARAM)>& deliver) {
    std::optional<TransferData> data = Decode(bytes);
    if (!data) {
        return nullptr;
    }
    DragData drag;
    drag.items.push_back(data->item);
    // The item is rebuilt in a block of its own, so pditem points into this process and the block
    // owns the item's handles.
    PDRAGINFO holder = RebuildDragInfo(drag);
    PDRAGTRANSFER transfer = DrgAllocDragtransfer(1);
    if (holder == nullptr || transfer == nullptr) {
        DrgFreeDraginfo(holder);
        return nullptr;
    }
    transfer->hwndClient = data->hwndClient;
    transfer->pditem = DrgQueryDragitemPtr(holder, 0);
    transfer->hstrSelectedRMF = DrgAddStrHandle(data->selectedRmf.c_str());
    transfer->hstrRenderToName = DrgAddStrHandle(data->renderToName.c_str());
    transfer->ulTargetInfo = data->ulTargetInfo;
    transfer->usOperation = data->usOperation;
    transfer->fsReply = data->fsReply;
    // The handles are kept before delivery, so they can be deleted even if the window changes the
    // transfer's fields.
    const HSTR selected = transfer->hstrSelectedRMF;
    const HSTR renderTo = transfer->hstrRenderToName;
    MRESULT result = deliver(MPFROMP(transfer),
                             reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(data->mp2)));
    DrgDeleteStrHandle(selected);
    DrgDeleteStrHandle(renderTo);
    DrgFreeDragtransfer(transfer);  // unless the window freed it already
    DrgFreeDraginfo(holder);
    return result;
}

}  // namespace

void InstallRenderCarrier() {
    // call_once registers the carrier a single time, however many callers install it.
    static std::once_flag once;
    std::call_once(once, [] { pm::RegisterMessageCarrier(DM_RENDER, {Encode, Receive}); });
}

}  // namespace drg
