#include "mainwin/view_modes.h"

#include "app/app_state.h"
#include "app/file_list_fills.h"
#include "app/workers.h"
#include "mainwin/container_queries.h"
#include "mainwin/settings_effects_impl.h"
#include "mainwin/view_marks.h"
#include "panels/file_list.h"

namespace {

constexpr USHORT kDetails = 4201;
constexpr USHORT kDetailHeadings = 4202;
constexpr USHORT kIcons = 4203;
constexpr USHORT kFlowed = 4204;
constexpr USHORT kName = 4205;
constexpr USHORT kShowSystemFiles = 4210;
constexpr USHORT kShowHiddenFiles = 4211;

constexpr ULONG kHiddenFilesBit = 0x02;
constexpr ULONG kSystemFilesBit = 0x04;
// Turning a filter off keeps read-only, directory, archived and the other
// filter, and drops everything else.
constexpr ULONG kKeptWithoutHidden = 0x35;
constexpr ULONG kKeptWithoutSystem = 0x33;

void ApplyView(AppState& state, ULONG viewCode) {
    SetFileListView(state, viewCode);
    state.settings.view = viewCode;
}

// The headings item switches between the two details views and touches no
// other mark.
void ToggleDetailHeadings(AppState& state) {
    bool headings = MenuItemChecked(state.menu, kDetailHeadings);
    ApplyView(state, headings ? kViewDetails : kViewDetailsWithTitles);
    SetMenuCheck(state.menu, kDetailHeadings, !headings);
}

void ChooseView(AppState& state, USHORT commandId) {
    KeepCursorName(state);
    switch (commandId) {
        case kDetailHeadings:
            ToggleDetailHeadings(state);
            break;
        case kDetails:
            ApplyView(state, kViewDetails);
            SetViewMarks(state.menu, kViewDetails);
            break;
        case kIcons:
            ApplyView(state, kViewIcons);
            SetViewMarks(state.menu, kViewIcons);
            // Icons are loaded by a fill only.
            RefillFileList(state);
            break;
        case kFlowed:
            ApplyView(state, kViewText);
            SetViewMarks(state.menu, kViewText);
            break;
        case kName:
            ApplyView(state, kViewSingleColumn);
            SetViewMarks(state.menu, kViewSingleColumn);
            break;
        default:
            return;
    }
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
}

void ChooseSort(AppState& state, ULONG sortCode) {
    KeepCursorName(state);
    SetSortMarks(state, sortCode, MenuKind::kMenuBar);
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
}

// The list starts again at its first record.
void ToggleFilter(AppState& state, USHORT commandId) {
    bool hidden = commandId == kShowHiddenFiles;
    bool shown = MenuItemChecked(state.menu, commandId);
    ULONG& filters = state.settings.filters;
    if (shown)
        filters &= hidden ? kKeptWithoutHidden : kKeptWithoutSystem;
    else
        filters |= hidden ? kHiddenFilesBit : kSystemFilesBit;
    RefillFileList(state);
    SetMenuCheck(state.menu, commandId, !shown);
}

}  // namespace

bool RunViewModeCommand(AppState& state, USHORT commandId) {
    if (commandId >= kDetails && commandId <= kName) {
        ChooseView(state, commandId);
        return true;
    }
    if (commandId == kShowHiddenFiles || commandId == kShowSystemFiles) {
        ToggleFilter(state, commandId);
        return true;
    }
    if (ULONG sortCode = SortCodeOfItem(commandId)) {
        ChooseSort(state, sortCode);
        return true;
    }
    return false;
}
