// The drags this process runs through DrgDrag, reachable by their id from the
// display thread, which sees the pointer move over our windows.
#pragma once

#include <cstdint>
#include <functional>

#include "drg/drag_session.h"

namespace drg {

struct LocalDrag {
    LocalDrag(HWND source, PDRAGINFO info) : session(source, info) {}
    DragSession session;
    HWND dropTarget = NULLHANDLE;
    bool ended = false;
};

// Runs the call with the drag on the thread that runs it (the source
// window's), in order with that thread's messages; false when the drag or its
// source window is gone. The call is dropped if the drag ends first.
bool PostToLocalDrag(std::uint64_t id, std::function<void(LocalDrag&)> call);

}  // namespace drg
