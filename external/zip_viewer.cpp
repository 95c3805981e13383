/*
 * Shows an archive in its own modal window: a frame holding a title line, a detail container and a
 * status line, whose positions are saved under fixed keys. RunZipViewer creates the windows,
 * starts the quiet listing, then runs its own message loop until Close sets `closed`. The frame is
 * subclassed, and the ends of started programs reach it and are passed to ProgramEnded. The window
 * procedures find the ZipViewer through the frame's QWL_USER pointer, so the object must outlive
 * the frame. DestroyZipViewer removes the subclass and pointer before destroying the window.
 */
#include "external/zip_viewer.h"

#include <cstdlib>

#include "external/zip_viewer_actions.h"
#include "panels/container_calls.h"
#include "panels/container_pane.h"
#include "resources/program_resources.h"
#include "state/settings_profile.h"

namespace {

constexpr PCSZ kClassName = "ZipShell";
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER |
                              FCF_MAXBUTTON | FCF_ICON | FCF_ACCELTABLE;
constexpr ULONG kTitleLineId = 261;
constexpr ULONG kStatusLineId = 262;
constexpr ULONG kContainerId = 263;
constexpr LONG kLineHeight = 20;
constexpr ULONG kLineStyle = WS_VISIBLE | SS_TEXT | DT_VCENTER;

constexpr USHORT kViewFile = 264;
constexpr USHORT kExtractWithoutPath = 265;
constexpr USHORT kShowComment = 266;
constexpr USHORT kQuit = 267;
constexpr USHORT kGeneralHelp = 269;
constexpr USHORT kDeleteFile = 270;
constexpr USHORT kExtractWithPath = 271;

constexpr USHORT kKeysHelpPanel = 2110;
constexpr USHORT kContainerHelpPanel = 3200;
constexpr USHORT kGeneralHelpPanel = 1000;

constexpr char kLineFont[] = "5.System VIO";
constexpr char kContainerFont[] = "12.System VIO";

// A profile key paired with a pointer to a window member, so one table drives both restoring and
// storing.
struct SavedPosition {
    PCSZ key;
    HWND ZipViewer::*window;
};
constexpr SavedPosition kSavedPositions[] = {
    {"ZipShell", &ZipViewer::frame},
    {"ZipShellSB", &ZipViewer::statusLine},
    {"ZipShellTitle", &ZipViewer::titleLine},
    {"ZipShellCont", &ZipViewer::container},
};

// Null before CreateFrame stores the pointer and after DestroyZipViewer clears it.
ZipViewer* ViewerOfFrame(HWND frame) {
    return static_cast<ZipViewer*>(WinQueryWindowPtr(frame, QWL_USER));
}

// The client's parent is the frame, which holds the pointer.
ZipViewer* ViewerOfClient(HWND client) {
    return ViewerOfFrame(WinQueryWindow(client, QW_PARENT));
}

void SetPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

// The container allows single selection only, so this is the one selected record, or null when
// none is selected.
ZipRecord* SelectedRecord(const ZipViewer& viewer) {
    PRECORDCORE record = QueryRecordWithEmphasis(viewer.container, nullptr, CRA_SELECTED);
    return record != nullptr ? AsZipRecord(record) : nullptr;
}

// Does nothing when no help instance was given.
void ShowHelp(const ZipViewer& viewer, USHORT panel) {
    if (viewer.setup.helpInstance != NULLHANDLE)
        WinSendMsg(viewer.setup.helpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panel),
                   MPFROMSHORT(HM_RESOURCEID));
}

// The lines and the container cover the client: status line at the bottom,
// title line above it, the container over the rest.
void PlaceChildren(const ZipViewer& viewer) {
    SWP client{};
    WinQueryWindowPos(viewer.client, &client);
    WinSetWindowPos(viewer.titleLine, HWND_TOP, client.x, client.y + kLineHeight, client.cx,
                    kLineHeight, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    WinSetWindowPos(viewer.statusLine, HWND_TOP, client.x, client.y, client.cx, kLineHeight,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    WinSetWindowPos(viewer.container, HWND_TOP, client.x, client.y + 2 * kLineHeight, client.cx,
                    client.cy - 2 * kLineHeight, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
}

HWND CreateLine(const ZipViewer& viewer, ULONG id, PCSZ text, ULONG foreground, ULONG background) {
    // The frame is the parent and the client the owner, so notifications such as the container's
    // WM_CONTROL reach ZipShellProc.
    HWND line = WinCreateWindow(viewer.frame, WC_STATIC, text, kLineStyle, 0, 0, 0, 0,
                                viewer.client, HWND_TOP, id, nullptr, nullptr);
    SetColourParameter(line, PP_BACKGROUNDCOLOR, background);
    SetColourParameter(line, PP_FOREGROUNDCOLOR, foreground);
    // sizeof counts the terminating NUL, which the font presentation parameter needs.
    WinSetPresParam(line, PP_FONTNAMESIZE, sizeof kLineFont, const_cast<char*>(kLineFont));
    return line;
}

void CreateChildren(ZipViewer& viewer) {
    viewer.titleLine =
        CreateLine(viewer, kTitleLineId, viewer.setup.archiveName.c_str(), 0x040418, 0xDCBC8C);
    viewer.statusLine = CreateLine(viewer, kStatusLineId, "", 0x040444, 0xDCDCDC);
    viewer.container =
        WinCreateWindow(viewer.frame, WC_CONTAINER, "", WS_VISIBLE | CCS_READONLY | CCS_SINGLESEL,
                        0, 0, 0, 0, viewer.client, HWND_TOP, kContainerId, nullptr, nullptr);
    WinSetPresParam(viewer.container, PP_FONTNAMESIZE, sizeof kContainerFont,
                    const_cast<char*>(kContainerFont));
    CNRINFO info{};
    info.cb = sizeof(info);
    // Detail view with column titles, and no extra space between rows.
    info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
    info.cyLineSpacing = 0;
    WinSendMsg(viewer.container, CM_SETCNRINFO, MPFROMP(&info),
               MPFROMLONG(CMA_FLWINDOWATTR | CMA_LINESPACING));
    PlaceChildren(viewer);
}

// Each window's saved place is tried. The frame's result alone decides whether the fallback
// placement runs.
void RestorePositions(const ZipViewer& viewer) {
    bool frameRestored = false;
    for (const SavedPosition& saved : kSavedPositions) {
        BOOL restored =
            WinRestoreWindowPos(kWindowStateApplication, saved.key, viewer.*saved.window);
        if (saved.window == &ZipViewer::frame)
            frameRestored = restored != FALSE;
    }
    if (frameRestored)
        return;
    SWP owner{};
    WinQueryWindowPos(viewer.setup.owner, &owner);
    // Fallback placement relative to the owner: an owner at (100, 200) of 600 by 400 puts the
    // frame at (130, 160), 600 by 370.
    WinSetWindowPos(viewer.frame, NULLHANDLE, owner.x + 30, owner.y - 40, owner.cx, owner.cy - 30,
                    SWP_MOVE | SWP_SIZE);
}

void StorePositions(const ZipViewer& viewer) {
    for (const SavedPosition& saved : kSavedPositions)
        WinStoreWindowPos(kWindowStateApplication, saved.key, viewer.*saved.window);
}

void Close(ZipViewer& viewer) {
    // A second Close, from a menu command and WM_CLOSE or from the loop's end, does nothing.
    if (viewer.closed)
        return;
    // A member being extracted or viewed leaves no file behind: its viewer
    // has opened it by now, and nothing else will need it.
    if (viewer.state == ViewerState::kExtractingToView ||
        viewer.state == ViewerState::kViewerRunning)
        viewer.temporaryPending = true;
    DeletePendingTemporaryFile(viewer);
    // Hands the help instance back to the owner window.
    WinAssociateHelpInstance(viewer.setup.helpInstance, viewer.setup.owner);
    StorePositions(viewer);
    // Gone from the screen at once, even while an inner loop still runs.
    WinSetWindowPos(viewer.frame, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    viewer.closed = true;
    // Wakes WinGetMsg, so RunMessageLoop sees `closed` and returns even if no other message
    // arrives.
    WinPostMsg(viewer.frame, WM_NULL, nullptr, nullptr);
}

void OnCommand(ZipViewer& viewer, USHORT command) {
    // Fetched once. Commands that need a member do nothing when nothing is selected.
    ZipRecord* record = SelectedRecord(viewer);
    switch (command) {
        case kViewFile:
            if (record != nullptr)
                ViewMember(viewer, *record);
            break;
        case kExtractWithoutPath:
        case kExtractWithPath:
            if (record != nullptr)
                ExtractMember(
                    viewer, *record,
                    command == kExtractWithPath ? ArchivedPath::kBuilt : ArchivedPath::kDropped);
            break;
        case kDeleteFile:
            if (record != nullptr)
                DeleteMember(viewer, *record);
            break;
        case kShowComment:
            ShowArchiveComment(viewer);
            break;
        case kQuit:
            Close(viewer);
            break;
        case kGeneralHelp:
            ShowHelp(viewer, kGeneralHelpPanel);
            break;
        default:
            break;
    }
}

void OnControl(ZipViewer& viewer, USHORT code, MPARAM mp2) {
    // Enter or a double-click on a row views that member. On empty space no record comes with the
    // notice, and nothing happens.
    if (code == CN_ENTER) {
        auto* enter = static_cast<PNOTIFYRECORDENTER>(PVOIDFROMMP(mp2));
        if (enter != nullptr && enter->pRecord != nullptr)
            ViewMember(viewer, *AsZipRecord(enter->pRecord));
    } else if (code == CN_HELP) {
        ShowHelp(viewer, kContainerHelpPanel);
    }
}

MRESULT EXPENTRY ZipShellProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Messages that arrive while WinCreateStdWindow runs, before the pointer is set, get default
    // handling.
    ZipViewer* viewer = ViewerOfClient(hwnd);
    if (viewer == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_SIZE:
            PlaceChildren(*viewer);
            return nullptr;
        case WM_COMMAND:
            OnCommand(*viewer, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_CONTROL:
            OnControl(*viewer, SHORT2FROMMP(mp1), mp2);
            return nullptr;
        case WM_HELP:
            ShowHelp(*viewer, kKeysHelpPanel);
            return nullptr;
        case HM_QUERY_KEYS_HELP:
            // Tells the help manager which panel serves as keys help.
            return MRFROMLONG(kKeysHelpPanel);
        case WM_CLOSE:
            // Ends this viewer's loop alone, never an outer one.
            Close(*viewer);
            return nullptr;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Activation and the ends of started programs reach the frame.
MRESULT EXPENTRY ViewerFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ZipViewer* viewer = ViewerOfFrame(hwnd);
    // Whenever this frame becomes active, help requests are tied to it.
    if (msg == WM_ACTIVATE && SHORT1FROMMP(mp1) != FALSE)
        WinAssociateHelpInstance(viewer->setup.helpInstance, hwnd);
    if (msg == WM_APPTERMINATENOTIFY) {
        // Program-end notices that come after Close are swallowed without action.
        if (!viewer->closed)
            ProgramEnded(*viewer);
        return nullptr;
    }
    // Everything else goes to the frame's original procedure.
    return viewer->frameProc(hwnd, msg, mp1, mp2);
}

bool CreateFrame(ZipViewer& viewer) {
    WinRegisterClass(viewer.hab, kClassName, ZipShellProc,
                     CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_SIZEREDRAW, 0);
    ULONG flags = kFrameFlags;
    viewer.frame =
        WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kClassName, viewer.setup.title.c_str(),
                           0, NULLHANDLE, resources::kZipViewerWindowId, &viewer.client);
    if (viewer.frame == NULLHANDLE)
        return false;
    // Owned by the caller's window, which RestorePositions also uses for fallback placement.
    WinSetOwner(viewer.frame, viewer.setup.owner);
    WinSetWindowPtr(viewer.frame, QWL_USER, &viewer);
    // The original procedure is kept for forwarding and for DestroyZipViewer to put back.
    viewer.frameProc = WinSubclassWindow(viewer.frame, ViewerFrameProc);
    return true;
}

void CreateListing(ZipViewer& viewer) {
    // The listing receives its own copies of the handles and names, so the listing code needs no
    // viewer.
    viewer.listing = std::make_unique<ZipListing>();
    ZipListing& listing = *viewer.listing;
    listing.frame = viewer.frame;
    listing.container = viewer.container;
    listing.statusLine = viewer.statusLine;
    listing.startDirectory = viewer.setup.startDirectory;
    listing.unarchiver = viewer.setup.unarchiver;
    listing.archiveName = viewer.setup.archiveName;
}

void RunMessageLoop(ZipViewer& viewer) {
    QMSG qmsg;
    while (!viewer.closed) {
        // WinGetMsg returns false only on WM_QUIT.
        if (!WinGetMsg(viewer.hab, &qmsg, NULLHANDLE, 0, 0)) {
            // The program is ending: the outer loops must hear of it too.
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            Close(viewer);
            break;
        }
        WinDispatchMsg(viewer.hab, &qmsg);
    }
}

}  // namespace

ZipViewer& RunZipViewer(ZipViewer& viewer, ZipViewerSetup setup) {
    viewer.setup = std::move(setup);
    // An empty shell setting becomes OS2_SHELL, or "cmd.exe" when that is unset or empty.
    if (viewer.setup.commandShell.empty()) {
        const char* shell = std::getenv("OS2_SHELL");
        viewer.setup.commandShell = shell != nullptr && *shell != '\0' ? shell : "cmd.exe";
    }
    // Anchor block of the owner's thread, which this loop shares.
    viewer.hab = WinQueryAnchorBlock(viewer.setup.owner);
    viewer.state = ViewerState::kIdle;
    viewer.temporaryPending = false;
    // On failure the frame stays NULLHANDLE, so DestroyZipViewer later does nothing.
    if (!CreateFrame(viewer))
        return viewer;
    SetPointer(SPTR_WAIT);
    CreateChildren(viewer);
    RestorePositions(viewer);
    CreateListing(viewer);
    // When the first pass cannot start, Close sets `closed`, and the message loop below returns at
    // once.
    if (!StartListing(*viewer.listing, ListingPass::kEntries)) {
        WinMessageBox(HWND_DESKTOP, viewer.container,
                      "Could not find UNZIP.EXE.\nCheck ARCHIVER path in Settings Notebook.",
                      "UnZip Error!", 508, MB_OK | MB_ERROR | MB_MOVEABLE);
        Close(viewer);
    }
    SetPointer(SPTR_ARROW);
    RunMessageLoop(viewer);
    // Runs after the loop has ended, whether the user closed the viewer or WM_QUIT arrived.
    ReleaseListing(*viewer.listing);
    return viewer;
}

void DestroyZipViewer(ZipViewer& viewer) {
    if (viewer.frame == NULLHANDLE)
        return;
    // The original procedure and a null pointer are in place before destruction, so messages sent
    // during it never reach ViewerFrameProc.
    WinSubclassWindow(viewer.frame, viewer.frameProc);
    WinSetWindowPtr(viewer.frame, QWL_USER, nullptr);
    WinDestroyWindow(viewer.frame);
    viewer.frame = NULLHANDLE;
    viewer.container = NULLHANDLE;
}

std::string TemporaryMemberFile(const ZipViewer& viewer) {
    // For start directory "C:\START", extension ".TXT" and process 1234, this is "bvtemp.1234.TXT"
    // in C:\START.
    return MemberFileName(viewer.setup.startDirectory, viewer.memberExtension);
}
