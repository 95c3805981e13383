#include "mainwin/events_input.h"

#include <array>
#include <bit>

#include "panels/container_calls.h"
#include "panels/container_queries.h"
#include "panels/window_parts.h"
#include "state/app_state.h"

namespace {

constexpr USHORT kFirstToolButton = 101;
constexpr USHORT kLastToolButton = 118;
constexpr USHORT kFirstDriveButton = 401;
constexpr USHORT kLastDriveButton = 426;
constexpr ULONG kBookmarkBit = 1u << 27;
constexpr ULONG kTitleFontSize = 50;
// The keypad's keys as some keyboards report them: scan code and character.
constexpr USHORT kKeypadPlus = 0x4E2B;
constexpr USHORT kKeypadMinus = 0x4A2D;

constexpr std::array<const char*, 18> kToolHints = {
    " Flip ToolBar Vertical/Horizontal",
    " Delete File(s)",
    " Copy File(s)",
    " Move File(s)",
    " Rename File or Directory",
    " Set or Change File Attributes",
    " Mark All Files",
    " UnMark All Files",
    " Compress File(s)",
    " UnCompress File(s)",
    " Set Current Directory as Destination",
    " Swap Source and Destination Directories",
    " Edit File",
    " Append Files",
    " Search for files or text using Search Tool",
    " Refresh Tree and File Displays",
    " Move Divider to the Right",
    " Move Divider to the Left",
};

void MarkWithCursor(AppState& state, USHORT character) {
    FileRecord* cursored = CursoredRecord(state.fileContainer);
    if (cursored == nullptr)
        return;
    switch (character) {
        case '+':
        case kKeypadPlus:
            SetRecordEmphasis(state.fileContainer, cursored, CRA_SELECTED,
                              (cursored->core.flRecordAttr & CRA_SELECTED) == 0);
            SendVirtualKey(state.fileContainer, VK_DOWN);
            break;
        case '-':
        case kKeypadMinus:
            break;
        default:
            SetRecordEmphasis(state.fileContainer, cursored, CRA_SELECTED, false);
            break;
    }
}

// Ctrl and Alt keep a key from marking. Shift does not stop "+": most
// layouts need Shift to type it.
bool MarksOrUnmarks(USHORT keyFlags, USHORT character) {
    if (keyFlags & (KC_CTRL | KC_ALT))
        return false;
    return (keyFlags & KC_SHIFT) == 0 || character == '+';
}

void FocusOtherContainer(const AppState& state) {
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus == state.treeContainer)
        WinSetFocus(HWND_DESKTOP, state.fileContainer);
    else if (focus == state.fileContainer)
        WinSetFocus(HWND_DESKTOP, state.treeContainer);
}

std::string TitleFont(HWND title) {
    char font[kTitleFontSize] = {};
    ULONG found = 0;
    WinQueryPresParam(title, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT);
    return font;
}

// The presentation parameter holds blue, green and red.
ULONG TitleBackground(HWND title) {
    BYTE bgr[3] = {};
    ULONG found = 0;
    WinQueryPresParam(title, PP_BACKGROUNDCOLOR, 0, &found, sizeof bgr, bgr, QPF_NOINHERIT);
    return (ULONG{bgr[2]} << 16) | (ULONG{bgr[1]} << 8) | bgr[0];
}

void ShowHint(AppState& state, const std::string& text) {
    state.readyFlags.Set(kReadyHintShown);
    SetStatusLine2Text(state, text);
}

// Each part names the button whose hint shows; the other part is cleared so
// that coming back to a button shows its hint again.
void ShowToolHint(AppState& state, USHORT id) {
    ULONG bit = 1u << (id - 100);
    if (state.flyover.toolBarBits & bit)
        return;
    state.flyover = {bit, 0};
    ShowHint(state, ToolButtonHint(id));
}

void ShowDriveHint(AppState& state, ULONG bit, const std::string& text) {
    if (state.flyover.driveBits & bit)
        return;
    state.flyover = {0, bit};
    ShowHint(state, text);
}

std::string DriveButtonLabel(const AppState& state, USHORT id) {
    ULONG index = id - kFirstDriveButton;
    if (index >= state.driveTable.size())
        return std::string();
    ULONG drive = static_cast<ULONG>(state.driveTable[index][0] - '@');
    return state.volumeLabels.LabelText(drive);
}

void EndHint(AppState& state) {
    if (!state.readyFlags.AnySet(kReadyHintShown))
        return;
    SetStatusLine2Text(state, state.lastSourceLine.Load());
    state.flyover = {};
    state.readyFlags.Clear(kReadyHintShown);
}

}  // namespace

const char* ToolButtonHint(USHORT buttonId) {
    if (buttonId < kFirstToolButton || buttonId > kLastToolButton)
        return "";
    return kToolHints[buttonId - kFirstToolButton];
}

void OnChar(AppState& state, USHORT keyFlags, USHORT character, USHORT virtualKey) {
    state.lastFocus = WinQueryFocus(HWND_DESKTOP);
    // Each key arrives pressed and released; only the press acts.
    if (keyFlags & KC_KEYUP)
        return;
    if (keyFlags & KC_VIRTUALKEY) {
        if (virtualKey == VK_TAB || virtualKey == VK_BACKTAB)
            FocusOtherContainer(state);
        return;
    }
    if (state.lastFocus == state.fileContainer && MarksOrUnmarks(keyFlags, character))
        MarkWithCursor(state, character);
}

void OnFocusGained(AppState& state, HWND other) {
    Settings& settings = state.settings;
    if (other != state.treeContainer && other != state.fileContainer) {
        settings.treeTitleFont = TitleFont(state.treeTitle);
        settings.filesTitleFont = TitleFont(state.fileTitle);
    }
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus != state.treeContainer && focus != state.fileContainer)
        return;
    HWND focusTitle = focus == state.treeContainer ? state.treeTitle : state.fileTitle;
    HWND otherTitle = focus == state.treeContainer ? state.fileTitle : state.treeTitle;
    HWND otherContainer = focus == state.treeContainer ? state.fileContainer : state.treeContainer;
    if (other == otherContainer || state.lastFocus == otherContainer) {
        settings.activeTitleColor = TitleBackground(otherTitle);
        settings.passiveTitleColor = TitleBackground(focusTitle);
    } else if (state.lastFocus == focus) {
        settings.activeTitleColor = TitleBackground(focusTitle);
        settings.passiveTitleColor = TitleBackground(otherTitle);
    }
    Pane focusPane = focus == state.treeContainer ? Pane::kTree : Pane::kFiles;
    Pane otherPane = focus == state.treeContainer ? Pane::kFiles : Pane::kTree;
    SetPaneTitleColours(state, focusPane, kActiveTitleForeground, settings.activeTitleColor);
    SetPaneTitleColours(state, otherPane, kPassiveTitleForeground, settings.passiveTitleColor);
    state.lastFocus = focus;
}

void OnControlPointer(AppState& state, USHORT controlId) {
    USHORT bookmarkId = static_cast<USHORT>(400 + state.layout.driveButtonCount);
    if (controlId == bookmarkId)
        ShowDriveHint(state, kBookmarkBit, " Directory Bookmarks");
    else if (controlId >= kFirstToolButton && controlId <= kLastToolButton)
        ShowToolHint(state, controlId);
    else if (controlId >= kFirstDriveButton && controlId <= kLastDriveButton)
        ShowDriveHint(state, 1u << (controlId - 400), DriveButtonLabel(state, controlId));
    else
        EndHint(state);
}

void ShowDriveHintAgain(AppState& state) {
    ULONG bits = state.flyover.driveBits;
    if (!state.readyFlags.AnySet(kReadyHintShown) || bits == 0 || bits == kBookmarkBit)
        return;
    auto buttonId = static_cast<USHORT>(400 + std::countr_zero(bits));
    SetStatusLine2Text(state, DriveButtonLabel(state, buttonId));
}
