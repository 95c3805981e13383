/*
 * Makes the drive buttons drop targets for drags from the program's own containers.
 * DriveButtonDragMessage routes drag-over, drag-leave and drop to their handlers. Drag-over draws
 * an inverted border and answers whether the items may drop. A drop takes the drop gate, ends the
 * drag conversations, opens the choose-destination dialog at the button's drive and hands the
 * choice to CarryOutDropChoice. One flag shared by every button tracks the border, so it is
 * inverted once on and once off.
 */
#include "panels/drive_button_drop.h"

#include "fileops/drive_services.h"
#include "panels/choose_destination_dialog.h"
#include "panels/drag_rules.h"
#include "panels/drop_choice.h"
#include "panels/drop_state.h"
#include "state/app_state.h"

namespace {

// Thickness of the inverted border in pixels.
constexpr LONG kEmphasisWidth = 4;

// Shared by all drive buttons: only one shows emphasis at a time. Main
// thread only, where the buttons and the drag source live.
bool emphasisShown = false;

// The drive whose letter labels the button; 0 for the bookmark button.
ULONG DriveOfButton(HWND button) {
    CHAR label[8] = {};
    WinQueryWindowText(button, sizeof label, label);
    // Clearing bit 0x20 folds a lower-case letter to upper case; "c:" gives 'C' and drive 3, while
    // "*" fails the colon test and gives 0.
    CHAR letter = static_cast<CHAR>(label[0] & ~0x20);
    if (label[1] != ':' || letter < 'A' || letter > 'Z')
        return 0;
    return static_cast<ULONG>(letter - 'A' + 1);
}

void ShowEmphasis(HWND button) {
    // Inverting twice would erase the border, so repeated drag-over messages draw it only once.
    if (emphasisShown)
        return;
    ToggleDropEmphasis(button);
    emphasisShown = true;
}

void RemoveEmphasis(HWND button) {
    if (!emphasisShown)
        return;
    ToggleDropEmphasis(button);
    emphasisShown = false;
}

MRESULT Answer(USHORT answer, USHORT operation = 0) {
    return MRFROM2SHORT(answer, operation);
}

MRESULT OnDragOver(HWND button, PDRAGINFO dragInfo) {
    // The bookmark button refuses before any emphasis is drawn.
    if (DriveOfButton(button) == 0)
        return Answer(DOR_NEVERDROP);
    ShowEmphasis(button);
    // Emphasis stays even when the drop is refused, e.g. while the gate is held or the information
    // cannot be accessed.
    if (DropGateTaken() || !DrgAccessDraginfo(dragInfo))
        return Answer(DOR_NODROP);
    MRESULT answer;
    USHORT accepted = AcceptedOperation(dragInfo->usOperation);
    // Drags from other windows are refused for good; an own drag is refused only for an unaccepted
    // operation, otherwise the items decide.
    if (!IsOwnContainer(DropProgramState(), dragInfo->hwndSource))
        answer = Answer(DOR_NEVERDROP);
    else if (accepted == 0)
        answer = Answer(DOR_NODROPOP);
    else
        answer = ItemsAnswer(dragInfo, accepted);
    DrgFreeDraginfo(dragInfo);
    return answer;
}

void EndConversations(PDRAGINFO dragInfo) {
    // Tells the source, item by item, that the target took it.
    ULONG count = DrgQueryDragitemCount(dragInfo);
    for (ULONG index = 0; index < count; ++index) {
        if (PDRAGITEM item = DrgQueryDragitemPtr(dragInfo, index))
            WinSendMsg(dragInfo->hwndSource, DM_ENDCONVERSATION, MPFROMLONG(item->ulItemID),
                       MPFROMLONG(DMFL_TARGETSUCCESSFUL));
    }
}

// The drag information is done with before the dialog opens: the dialog
// runs its own loop, and the source may end the drag meanwhile.
USHORT TakeDrop(PDRAGINFO dragInfo, USHORT& answer) {
    AppState& state = DropProgramState();
    USHORT accepted = 0;
    if (!IsOwnContainer(state, dragInfo->hwndSource)) {
        answer = DOR_NEVERDROP;
    } else if ((accepted = AcceptedDropOperation(dragInfo)) == 0) {
        answer = DOR_NODROPOP;
    } else {
        answer = DOR_DROP;
        EndConversations(dragInfo);
    }
    // String handles are deleted and the information freed before the dialog opens.
    DrgDeleteDraginfoStrHandles(dragInfo);
    DrgFreeDraginfo(dragInfo);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    return accepted;
}

MRESULT OnDrop(HWND button, PDRAGINFO dragInfo) {
    AppState& state = DropProgramState();
    ULONG dropDrive = DriveOfButton(button);
    // Emphasis goes first so that no later return leaves the border drawn.
    RemoveEmphasis(button);
    if (dropDrive == 0)
        return Answer(DOR_NEVERDROP);
    // Both the source drive and the drop drive must be ready before the gate is taken.
    if (!DriveReady(state.sourceDrive) || !DriveReady(dropDrive))
        return Answer(DOR_NODROPOP);
    if (!TakeDropGate())
        return Answer(DOR_NODROP);
    // From here every return releases the gate through the hold.
    DropGateHold gate;
    if (!DrgAccessDraginfo(dragInfo))
        return Answer(DOR_NODROP);
    USHORT answer = DOR_NODROP;
    USHORT accepted = TakeDrop(dragInfo, answer);
    if (accepted == 0)
        return Answer(answer);
    DropRequest& request = ProgramDropRequest();
    // Adds the accepted operation's flag; the target path stays as the drag set it.
    request.flags |= RequestFlagOf(accepted);
    // The target path is still the empty one of the drag's start: the
    // dialog opens at the root of the button's drive.
    HWND sourceContainer = dragInfo->hwndSource;
    ChooseDestination(state, button, request, dropDrive);
    CarryOutDropChoice(state, request, DropSite{button, sourceContainer, dropDrive});
    // Answers 1 with the accepted operation once the choice has been carried out.
    return Answer(1, accepted);
}

}  // namespace

void ToggleDropEmphasis(HWND button) {
    // Drawing during a drag uses the drag presentation space; without one nothing is drawn, though
    // ShowEmphasis still sets its flag.
    HPS hps = DrgGetPS(button);
    if (hps == NULLHANDLE)
        return;
    RECTL box{};
    WinQueryWindowRect(button, &box);
    // Top and bottom strips span the full width and the side strips fit between them, so no pixel
    // is inverted twice; for a 24 by 20 button the sides run from y 4 to 16.
    RECTL sides[] = {
        {box.xLeft, box.yBottom, box.xRight, box.yBottom + kEmphasisWidth},
        {box.xLeft, box.yTop - kEmphasisWidth, box.xRight, box.yTop},
        {box.xLeft, box.yBottom + kEmphasisWidth, box.xLeft + kEmphasisWidth,
         box.yTop - kEmphasisWidth},
        {box.xRight - kEmphasisWidth, box.yBottom + kEmphasisWidth, box.xRight,
         box.yTop - kEmphasisWidth},
    };
    for (RECTL& side : sides)
        WinInvertRect(hps, &side);
    DrgReleasePS(hps);
}

void ForgetDriveButtonEmphasis() {
    // Only the flag is cleared; no border is erased.
    emphasisShown = false;
}

MRESULT DriveButtonDragMessage(HWND button, ULONG msg, MPARAM mp1, bool& handled) {
    // The message counts as taken unless the default case hands it back.
    handled = true;
    auto* dragInfo = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
    switch (msg) {
        case DM_DRAGOVER:
            return OnDragOver(button, dragInfo);
        case DM_DRAGLEAVE:
            RemoveEmphasis(button);
            return MRFROMLONG(0);
        case DM_DROP:
            return OnDrop(button, dragInfo);
        default:
            handled = false;
            return MRFROMLONG(0);
    }
}
