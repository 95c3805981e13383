#include "panels/drop_choice.h"

#include <cstdint>
#include <string>

#include "external/archive_commands.h"
#include "external/drop_origin.h"
#include "external/zip_dialog.h"
#include "fileops/append_dialog.h"
#include "fileops/workers.h"
#include "panels/drop_state.h"
#include "panels/status_texts.h"
#include "state/app_state.h"
#include "state/program_windows.h"

namespace {

constexpr USHORT kOperationFlags = kDropCopy | kDropMove | kDropZip | kDropUnzip | kDropAppend;

// The drive the accepted text names; the user may have typed another
// drive than the one the dialog showed.
ULONG DriveOfTarget(const std::string& target, ULONG dropDrive) {
    if (target.size() >= 2 && target[1] == ':') {
        CHAR letter = static_cast<CHAR>(target[0] & ~0x20);
        if (letter >= 'A' && letter <= 'Z')
            return static_cast<ULONG>(letter - 'A' + 1);
    }
    return dropDrive;
}

// "D:\DIR\" and "D:\DIR" name one directory; a root keeps its backslash.
std::string WithoutTrailingBackslash(std::string target) {
    while (target.size() > 3 && target.back() == '\\')
        target.pop_back();
    return target;
}

void StartDroppedCopyMove(AppState& state, const DropRequest& request, const DropSite& site,
                          const DropOrigin& origin, const std::string& destination) {
    CopyMoveRequest copyMove;
    copyMove.editPattern = request.targetName;
    copyMove.destination = destination;
    copyMove.copyOption = (request.flags & kDropReplace) ? kCopyReplaceExisting : kCopyAsk;
    copyMove.destinationLength = static_cast<USHORT>(destination.size());
    copyMove.kind = (request.flags & kDropCopy) ? CopyKind::kCopy : CopyKind::kMove;
    copyMove.sourceContainer = site.sourceContainer;
    copyMove.singleRecord = origin.singleRecord ? &origin.singleRecord->core : nullptr;
    copyMove.refreshObjectWindow = origin.refreshObjectWindow;
    StartCopyMove(state, copyMove);
}

// A refill may have freed the record dragged alone while the dialog was
// open; the container answers -1 for a record it no longer holds, and a
// record it holds at that address may be another one.
bool StillHeld(HWND container, PRECORDCORE record) {
    MRESULT answer = WinSendMsg(container, CM_QUERYRECORD, MPFROMP(record),
                                MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER));
    return reinterpret_cast<std::intptr_t>(answer) != -1 &&
           AsFileRecord(record)->fullPath == SingleRecordPath();
}

}  // namespace

void CarryOutDropChoice(AppState& state, const DropRequest& request, const DropSite& site) {
    USHORT operation = request.flags & kOperationFlags;
    bool recordGone =
        request.singleRecordFlag && !StillHeld(site.sourceContainer, request.singleRecord);
    if ((request.flags & kDropCancelled) == 0 && operation != 0 && !recordGone) {
        std::string destination = WithoutTrailingBackslash(request.targetPath);
        ShowDestination(state, DriveOfTarget(destination, site.dropDrive), destination);
        DropOrigin origin;
        if (request.singleRecordFlag)
            origin.singleRecord = AsFileRecord(request.singleRecord);
        if (request.flags & kDropRendered)
            origin.refreshObjectWindow = request.dragSourceObjectWindow;
        if (operation & (kDropCopy | kDropMove)) {
            StartDroppedCopyMove(state, request, site, origin, destination);
        } else if (operation & kDropZip) {
            ZipDialog(state, origin);
        } else if (operation & kDropUnzip) {
            UnpackArchive(state, kCommandUnzip, origin);
        } else if (operation & kDropAppend) {
            OpenAppendDialog(state, site.owner, origin.singleRecord);
            if (origin.refreshObjectWindow != NULLHANDLE)
                WinPostMsg(origin.refreshObjectWindow, MSG_OBJECT_REFRESH, nullptr, nullptr);
        }
    }
    // The dialog's tree changed the current drive.
    DosSetDefaultDisk(state.sourceDrive);
}
