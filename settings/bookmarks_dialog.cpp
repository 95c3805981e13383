#include "settings/bookmarks_dialog.h"

#include <os2.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "fileops/drive_services.h"
#include "fileops/workers.h"
#include "panels/directory_tree.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "resources/dialog_resources.h"
#include "settings/dialog_support.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kList = 2401;
constexpr ULONG kCancel = 2402;
constexpr ULONG kAddBookmark = 2403;
constexpr ULONG kHelp = 2404;
constexpr USHORT kHelpPanel = 2250;
// The dialog's result for bookmark n (0 to 9) is kChosenSlot + n.
constexpr ULONG kChosenSlot = 100;

// Top right corner on the frame's, but never left of or below the frame.
void PlaceAtFrameCorner(HWND hwnd, const AppState& state) {
    SWP frame{};
    SWP dialog{};
    WinQueryWindowPos(state.frame, &frame);
    WinQueryWindowPos(hwnd, &dialog);
    LONG x = std::max(frame.x + frame.cx - dialog.cx, frame.x);
    LONG y = std::max(frame.y + frame.cy - dialog.cy, frame.y);
    WinSetWindowPos(hwnd, NULLHANDLE, x, y, 0, 0, SWP_MOVE);
}

// The first free slot when the filled ones come first; the first slot when
// all are filled.
SHORT FirstSelected(const Settings& settings) {
    auto filled = std::count_if(settings.bookmarks.begin(), settings.bookmarks.end(),
                                [](const std::string& slot) { return !slot.empty(); });
    return filled == static_cast<long>(kBookmarkCount) ? 0 : static_cast<SHORT>(filled);
}

void OnInitDialog(HWND hwnd, MPARAM createParams) {
    AppState& state = TakeStateAtInit(hwnd, createParams);
    PlaceAtFrameCorner(hwnd, state);
    for (const std::string& slot : state.settings.bookmarks)
        WinSendDlgItemMsg(hwnd, kList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(slot.c_str()));
    WinSendDlgItemMsg(hwnd, kList, LM_SELECTITEM, MPFROMSHORT(FirstSelected(state.settings)),
                      MPFROMSHORT(TRUE));
}

SHORT SelectedSlot(HWND hwnd) {
    return SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, kList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
}

void OnChoose(HWND hwnd) {
    SHORT slot = SelectedSlot(hwnd);
    if (slot < 0 || StateOf(hwnd).settings.bookmarks[slot].empty())
        return;
    WinDismissDlg(hwnd, kChosenSlot + slot);
}

void OnAddBookmark(HWND hwnd) {
    SHORT slot = SelectedSlot(hwnd);
    if (slot < 0)
        return;
    AppState& state = StateOf(hwnd);
    state.settings.bookmarks[slot] = state.sourcePath;
    WinSendDlgItemMsg(hwnd, kList, LM_SETITEMTEXT, MPFROMSHORT(slot),
                      MPFROMP(state.sourcePath.c_str()));
}

void OnCommand(HWND hwnd, ULONG id) {
    if (id == kAddBookmark)
        OnAddBookmark(hwnd);
    else if (id == kHelp)
        ShowHelpPanel(StateOf(hwnd), kHelpPanel);
    else if (id == kCancel || id == DID_CANCEL)
        WinDismissDlg(hwnd, DID_CANCEL);
}

MRESULT EXPENTRY BookmarksProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            OnInitDialog(hwnd, mp2);
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kList && SHORT2FROMMP(mp1) == LN_ENTER)
                OnChoose(hwnd);
            return nullptr;
        case WM_COMMAND:
            OnCommand(hwnd, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_HELP:
            ShowHelpPanel(StateOf(hwnd), kHelpPanel);
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// The drive of a bookmark "D:\A\B" (the letter in either case), 0 when the
// text names none.
ULONG DriveOf(const std::string& path) {
    if (path.size() < 2 || path[1] != ':')
        return 0;
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    return letter >= 'A' && letter <= 'Z' ? static_cast<ULONG>(letter - '@') : 0;
}

// The bookmark becomes the source directory: another drive rebuilds the tree
// and its free-space line first; the file list is refilled in the
// background. A drive that is gone or not ready is passed over, as its drive
// button would be.
void JumpTo(AppState& state, const std::string& path) {
    ULONG drive = DriveOf(path);
    if (drive == 0 || !DriveReady(drive))
        return;
    if (drive != state.sourceDrive) {
        DosSetDefaultDisk(drive);
        state.tree->Reset(drive);
        state.tree->FillLevel();
        ShowSourceDrive(state, drive);
    }
    std::string directory = path.size() > 3 ? path.substr(2) : "";
    state.sourcePath = std::string(1, static_cast<char>('@' + drive)) + ":" +
                       (directory.empty() ? "\\" : directory);
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    StartFillFiles(state, directory);
}

}  // namespace

void EditBookmarks(AppState& state) {
    ULONG result = RunDialog(state, resources::kBookmarksDialog, BookmarksProc);
    if (result >= kChosenSlot && result < kChosenSlot + kBookmarkCount)
        JumpTo(state, state.settings.bookmarks[result - kChosenSlot]);
}
