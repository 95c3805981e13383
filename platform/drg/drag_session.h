// One drag as the windows under the pointer see it: the DM_ conversation with
// each target in turn. The mouse (through the host's drag) and the scripted
// drags of the test hooks both drive it; it runs on one thread at a time.
#pragma once

#include <os2.h>

namespace drg {

// The operation a drag carries while these keys (KC_CTRL, KC_SHIFT, KC_ALT)
// are held, as PM chooses it.
USHORT OperationForKeys(USHORT keyFlags);

class DragSession {
  public:
    DragSession(HWND source, PDRAGINFO info) : source_(source), info_(info) {}

    // The pointer is over `target` (NULLHANDLE: over none of our windows) at
    // a point in desktop coordinates. Leaves the previous target when the
    // target changed, then asks this one unless it said DOR_NEVERDROP before.
    // Returns the answer: DOR_ in the low word, the operation in the high word.
    MRESULT Over(HWND target, POINTL desktop, USHORT keyFlags);
    // Drops where the pointer is: DM_DROP when the target accepted, else the
    // target is left. Returns the target dropped on, or NULLHANDLE.
    HWND Drop();
    // Esc or the end of the drag outside our windows.
    void Cancel();

    HWND Source() const { return source_; }
    HWND Target() const { return target_; }
    bool Accepted() const { return SHORT1FROMMR(answer_) == DOR_DROP && target_ != NULLHANDLE; }

  private:
    void Leave();

    HWND source_;
    PDRAGINFO info_;
    HWND target_ = NULLHANDLE;
    MRESULT answer_ = nullptr;
    bool neverHere_ = false;
    POINTL where_{0, 0};
};

}  // namespace drg
