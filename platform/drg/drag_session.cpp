// The DM_ conversation of a drag with the windows under the pointer.
#include "drg/drag_session.h"

#include "drg/drag_blocks.h"

namespace drg {

namespace {

// Keeps only the low 16 bits of each coordinate; a negative x such as -5 is stored as 0xFFFB and
// reads back as -5 when the target takes it as a signed short.
MPARAM PointParam(POINTL point) {
    return MPFROM2SHORT(static_cast<USHORT>(point.x), static_cast<USHORT>(point.y));
}

}  // namespace

// Alt overrides every other key, so KC_CTRL|KC_SHIFT|KC_ALT gives DO_UNKNOWN. Without Alt,
// Ctrl+Shift gives link, Ctrl alone gives copy, Shift alone gives move, and no keys give
// DO_DEFAULT.
USHORT OperationForKeys(USHORT keyFlags) {
    const bool ctrl = (keyFlags & KC_CTRL) != 0;
    const bool shift = (keyFlags & KC_SHIFT) != 0;
    if ((keyFlags & KC_ALT) != 0) {
        return DO_UNKNOWN;
    }
    if (ctrl && shift) {
        return DO_LINK;
    }
    if (ctrl) {
        return DO_COPY;
    }
    return shift ? DO_MOVE : DO_DEFAULT;
}

MRESULT DragSession::Over(HWND target, POINTL desktop, USHORT keyFlags) {
    // The window left sees the drag as it was over it.
    if (target != target_) {
        Leave();
        target_ = target;
        // A new target is always asked, even if the one before it refused for good.
        neverHere_ = false;
    }
    info_->usOperation = OperationForKeys(keyFlags);
    info_->xDrop = static_cast<SHORT>(desktop.x);
    info_->yDrop = static_cast<SHORT>(desktop.y);
    where_ = desktop;
    if (target_ == NULLHANDLE) {
        answer_ = MRFROMLONG(DOR_NODROP);
    } else if (!neverHere_) {
        answer_ = WinSendMsg(target_, DM_DRAGOVER, MPFROMP(info_), PointParam(desktop));
        neverHere_ = SHORT1FROMMR(answer_) == DOR_NEVERDROP;
    }
    return answer_;
}

HWND DragSession::Drop() {
    if (!Accepted()) {
        Cancel();
        return NULLHANDLE;
    }
    HWND target = target_;
    // Cleared before DM_DROP, so a later Cancel or Leave sends no DM_DRAGLEAVE to the window that
    // was dropped on.
    target_ = NULLHANDLE;
    HandToDropTarget(info_);
    WinSendMsg(target, DM_DROP, MPFROMP(info_), PointParam(where_));
    return target;
}

void DragSession::Cancel() {
    Leave();
    target_ = NULLHANDLE;
    // Resetting the answer keeps Accepted false until a target answers again.
    answer_ = nullptr;
}

void DragSession::Leave() {
    if (target_ != NULLHANDLE) {
        WinSendMsg(target_, DM_DRAGLEAVE, MPFROMP(info_), nullptr);
    }
}

}  // namespace drg
