#include "panels/file_container_proc.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "fileops/busy.h"
#include "panels/choose_destination_dialog.h"
#include "panels/drag_rules.h"
#include "panels/drop_choice.h"
#include "panels/drop_state.h"
#include "state/app_state.h"

namespace {

constexpr LONG kScrollZone = 12;

PFNWP containerProc = nullptr;  // the container's own procedure; set once at start-up

MRESULT PassOn(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return containerProc ? containerProc(hwnd, msg, mp1, mp2)
                         : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// While a selection is swept with the mouse captured, a pointer in the
// bottom or top zone scrolls one record a step.
void OnSweepingMouseMove(AppState& state, HWND hwnd, MPARAM mp1) {
    if (WinQueryCapture(HWND_DESKTOP) != hwnd) {
        state.dragAutoScroll.Store(0);
        return;
    }
    LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    RECTL box{};
    WinQueryWindowRect(hwnd, &box);
    if (y < box.yBottom + kScrollZone) {
        state.dragAutoScroll.Store(1);
        ScrollGate(state, ScrollDirection::kDown);
    } else if (y >= box.yTop - kScrollZone) {
        state.dragAutoScroll.Store(1);
        ScrollGate(state, ScrollDirection::kUp);
    } else {
        state.dragAutoScroll.Store(0);
    }
}

// The copy the entries come from carries out a drop on another copy's
// pane: the dialog opens here, preset with that copy's target directory.
// The other copy may name its object window in mp2, to be told when the
// operation has ended so that it shows what arrived.
void RenderForOtherCopy(AppState& state, HWND hwnd, PDRAGTRANSFER transfer, MPARAM mp2) {
    CHAR renderTo[kPathBufferSize] = {};
    DrgQueryStrName(transfer->hstrRenderToName, sizeof renderTo, renderTo);
    RenderTarget target = TargetOfRenderName(renderTo);
    if (target.drive == 0 || !TakeDropGate())
        return;
    DropGateHold gate;
    DropRequest& request = ProgramDropRequest();
    request.targetName[0] = '\0';
    auto otherObjectWindow = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(mp2));
    request.dragSourceObjectWindow =
        otherObjectWindow != NULLHANDLE ? otherObjectWindow : state.objectWindow.Load();
    size_t length = std::min<size_t>(target.targetPath.size(), kPathBufferSize - 1);
    target.targetPath.copy(request.targetPath, length);
    request.targetPath[length] = '\0';
    request.targetLength = static_cast<USHORT>(length);
    request.flags = AcceptedOperation(transfer->usOperation) == DO_COPY ? kDropCopy : kDropMove;
    ChooseDestination(state, hwnd, request, target.drive);
    request.flags |= kDropRendered;
    CarryOutDropChoice(state, request, DropSite{hwnd, hwnd, target.drive});
}

}  // namespace

void SubclassFileContainer(AppState& state) {
    SetDropProgramState(state);
    containerProc = WinSubclassWindow(state.fileContainer, FileContainerProc);
}

MRESULT EXPENTRY FileContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    AppState& state = DropProgramState();
    switch (msg) {
        case WM_MOUSEMOVE:
            OnSweepingMouseMove(state, hwnd, mp1);
            break;
        case WM_BUTTON1UP:
            state.dragAutoScroll.Store(0);
            break;
        case DM_RENDER:
            if (auto* transfer = static_cast<PDRAGTRANSFER>(PVOIDFROMMP(mp1)))
                RenderForOtherCopy(state, hwnd, transfer, mp2);
            break;
        default:
            break;
    }
    return PassOn(hwnd, msg, mp1, mp2);
}
