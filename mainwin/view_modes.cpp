#include "mainwin/view_modes.h"

#include "fileops/workers.h"
#include "mainwin/view_marks.h"
#include "panels/container_queries.h"
#include "panels/file_list.h"
#include "panels/file_list_fills.h"
#include "panels/settings_effects_impl.h"
#include "state/app_state.h"

namespace {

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
    bool headings = MenuItemChecked(state.menu, kDetailHeadingsItem);
    ApplyView(state, headings ? kViewDetails : kViewDetailsWithTitles);
    SetMenuCheck(state.menu, kDetailHeadingsItem, !headings);
}

void ChooseView(AppState& state, USHORT commandId) {
    KeepCursorName(state);
    switch (commandId) {
        case kDetailHeadingsItem:
            ToggleDetailHeadings(state);
            break;
        case kDetailsViewItem:
            ApplyView(state, kViewDetails);
            SetViewMarks(state.menu, kViewDetails);
            break;
        case kIconsViewItem:
            ApplyView(state, kViewIcons);
            SetViewMarks(state.menu, kViewIcons);
            // Icons are loaded by a fill only.
            RefillFileList(state);
            break;
        case kFlowedViewItem:
            ApplyView(state, kViewText);
            SetViewMarks(state.menu, kViewText);
            break;
        case kNameViewItem:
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
    bool hidden = commandId == kShowHiddenFilesItem;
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
    if (commandId >= kDetailsViewItem && commandId <= kNameViewItem) {
        ChooseView(state, commandId);
        return true;
    }
    if (commandId == kShowHiddenFilesItem || commandId == kShowSystemFilesItem) {
        ToggleFilter(state, commandId);
        return true;
    }
    if (ULONG sortCode = SortCodeOfItem(commandId)) {
        ChooseSort(state, sortCode);
        return true;
    }
    return false;
}
