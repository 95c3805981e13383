// Drag information and drag transfer blocks. A DRAGINFO is followed by its
// items in one allocation, as programs expect of DrgQueryDragitemPtr. Each
// block counts who holds it: the source from DrgAllocDraginfo, a target from
// DrgAccessDraginfo, each until its DrgFreeDraginfo.
#include "drg/drag_blocks.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace drg {

namespace {

static_assert(sizeof(DRAGINFO) % alignof(DRAGITEM) == 0, "items follow the header aligned");

struct Block {
    std::unique_ptr<std::uint64_t[]> storage;
    ULONG holders = 1;
    bool awaitingTarget = false;  // dropped, and the target has not taken it up yet
    bool ownsStrings = false;
};

// Guards both tables; blocks are used from any thread.
std::mutex blockLock;
std::unordered_map<PDRAGINFO, Block>& Blocks() {
    static auto* blocks = new std::unordered_map<PDRAGINFO, Block>;
    return *blocks;
}
std::unordered_map<PDRAGTRANSFER, std::unique_ptr<DRAGTRANSFER[]>>& Transfers() {
    static auto* transfers = new std::unordered_map<PDRAGTRANSFER, std::unique_ptr<DRAGTRANSFER[]>>;
    return *transfers;
}

PDRAGITEM ItemsOf(PDRAGINFO pdinfo) {
    return reinterpret_cast<PDRAGITEM>(reinterpret_cast<char*>(pdinfo) + sizeof(DRAGINFO));
}

Block* FindLocked(PDRAGINFO pdinfo) {
    auto it = Blocks().find(pdinfo);
    return it == Blocks().end() ? nullptr : &it->second;
}

void DeleteItemStrings(PDRAGINFO pdinfo) {
    PDRAGITEM items = ItemsOf(pdinfo);
    for (USHORT i = 0; i < pdinfo->cditem; ++i) {
        for (HSTR hstr : {items[i].hstrType, items[i].hstrRMF, items[i].hstrContainerName,
                          items[i].hstrSourceName, items[i].hstrTargetName}) {
            DrgDeleteStrHandle(hstr);
        }
    }
}

}  // namespace

void HandToDropTarget(PDRAGINFO pdinfo) {
    std::lock_guard guard(blockLock);
    if (Block* block = FindLocked(pdinfo)) {
        block->awaitingTarget = true;
    }
}

void OwnItemStrings(PDRAGINFO pdinfo) {
    std::lock_guard guard(blockLock);
    if (Block* block = FindLocked(pdinfo)) {
        block->ownsStrings = true;
    }
}

bool IsDragInfo(PDRAGINFO pdinfo) {
    std::lock_guard guard(blockLock);
    return FindLocked(pdinfo) != nullptr;
}

}  // namespace drg

using namespace drg;

PDRAGINFO DrgAllocDraginfo(ULONG cditem) {
    if (cditem == 0 || cditem > 0xFFFF) {
        return nullptr;
    }
    const size_t bytes = sizeof(DRAGINFO) + cditem * sizeof(DRAGITEM);
    auto storage = std::make_unique<std::uint64_t[]>((bytes + 7) / 8);
    auto* pdinfo = reinterpret_cast<PDRAGINFO>(storage.get());
    pdinfo->cbDraginfo = static_cast<ULONG>(bytes);
    pdinfo->cbDragitem = sizeof(DRAGITEM);
    pdinfo->usOperation = DO_DEFAULT;
    pdinfo->cditem = static_cast<USHORT>(cditem);
    std::lock_guard guard(blockLock);
    Blocks().emplace(pdinfo, Block{std::move(storage)});
    return pdinfo;
}

BOOL DrgAccessDraginfo(PDRAGINFO pdinfo) {
    std::lock_guard guard(blockLock);
    Block* block = FindLocked(pdinfo);
    if (block == nullptr) {
        return FALSE;
    }
    ++block->holders;
    block->awaitingTarget = false;
    return TRUE;
}

BOOL DrgFreeDraginfo(PDRAGINFO pdinfo) {
    Block released;
    {
        std::lock_guard guard(blockLock);
        Block* block = FindLocked(pdinfo);
        if (block == nullptr || block->holders == 0) {
            return FALSE;
        }
        if (--block->holders > 0 || block->awaitingTarget) {
            return TRUE;
        }
        released = std::move(*block);
        Blocks().erase(pdinfo);
    }
    if (released.ownsStrings) {
        DeleteItemStrings(pdinfo);
    }
    return TRUE;
}

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG index) {
    std::lock_guard guard(blockLock);
    if (FindLocked(pdinfo) == nullptr || index >= pdinfo->cditem) {
        return nullptr;
    }
    return ItemsOf(pdinfo) + index;
}

ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo) {
    std::lock_guard guard(blockLock);
    return FindLocked(pdinfo) != nullptr ? pdinfo->cditem : 0;
}

BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
    if (pditem == nullptr || cbBuffer != sizeof(DRAGITEM)) {
        return FALSE;
    }
    std::lock_guard guard(blockLock);
    if (FindLocked(pdinfo) == nullptr || iItem >= pdinfo->cditem) {
        return FALSE;
    }
    std::memcpy(ItemsOf(pdinfo) + iItem, pditem, sizeof(DRAGITEM));
    return TRUE;
}

BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo) {
    {
        std::lock_guard guard(blockLock);
        if (FindLocked(pdinfo) == nullptr) {
            return FALSE;
        }
    }
    DeleteItemStrings(pdinfo);
    return TRUE;
}

PDRAGTRANSFER DrgAllocDragtransfer(ULONG cdxfer) {
    if (cdxfer == 0) {
        return nullptr;
    }
    auto transfers = std::make_unique<DRAGTRANSFER[]>(cdxfer);
    for (ULONG i = 0; i < cdxfer; ++i) {
        transfers[i].cb = sizeof(DRAGTRANSFER);
    }
    PDRAGTRANSFER first = transfers.get();
    std::lock_guard guard(blockLock);
    Transfers().emplace(first, std::move(transfers));
    return first;
}

BOOL DrgFreeDragtransfer(PDRAGTRANSFER pdxfer) {
    std::lock_guard guard(blockLock);
    return Transfers().erase(pdxfer) == 1 ? TRUE : FALSE;
}
