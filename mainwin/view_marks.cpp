#include "mainwin/view_marks.h"

#include <array>

#include "panels/file_list.h"
#include "panels/file_list_fills.h"
#include "panels/settings_effects_impl.h"
#include "state/app_state.h"

namespace {

// Menu items of sort codes 1 to 8.
constexpr std::array<USHORT, 8> kSortItems = {4206, 4208, 4207, 4209, 4214, 4216, 4215, 4217};

void SetDisabled(HWND menu, USHORT itemId, bool disabled) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(itemId, TRUE),
               MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0));
}

}  // namespace

void SetViewMarks(HWND menu, ULONG viewCode) {
    SetMenuCheck(menu, kDetailHeadingsItem, false);
    SetDisabled(menu, kDetailHeadingsItem, true);
    for (USHORT item : {kFlowedViewItem, kIconsViewItem, kDetailsViewItem, kNameViewItem})
        SetMenuCheck(menu, item, false);
    switch (viewCode) {
        case kViewDetails:
            SetDisabled(menu, kDetailHeadingsItem, false);
            SetMenuCheck(menu, kDetailsViewItem, true);
            break;
        case kViewDetailsWithTitles:
            SetMenuCheck(menu, kDetailHeadingsItem, true);
            SetMenuCheck(menu, kDetailsViewItem, true);
            break;
        case kViewText:
            SetMenuCheck(menu, kFlowedViewItem, true);
            break;
        case kViewIcons:
            SetMenuCheck(menu, kIconsViewItem, true);
            break;
        case kViewSingleColumn:
            SetMenuCheck(menu, kNameViewItem, true);
            break;
        default:
            break;
    }
}

void SetSortMarks(AppState& state, ULONG sortCode, MenuKind kind) {
    state.settings.sort = sortCode;
    HWND menu = kind == MenuKind::kMenuBar ? state.menu : state.contextMenu;
    for (USHORT item : kSortItems)
        SetMenuCheck(menu, item, false);
    if (sortCode < 1 || sortCode > kSortItems.size())
        return;
    if (kind == MenuKind::kMenuBar)
        SetFileListSort(state, static_cast<USHORT>(sortCode));
    SetMenuCheck(menu, kSortItems[sortCode - 1], true);
}

ULONG SortCodeOfItem(USHORT itemId) {
    for (ULONG index = 0; index < kSortItems.size(); ++index) {
        if (kSortItems[index] == itemId)
            return index + 1;
    }
    return 0;
}

void ApplyStoredViewAndSort(AppState& state) {
    for (ULONG view :
         {kViewDetails, kViewDetailsWithTitles, kViewText, kViewIcons, kViewSingleColumn}) {
        if ((state.settings.view & view) == 0)
            continue;
        SetFileListView(state, view);
        // The menu template already shows the details view with headings.
        if (view != kViewDetailsWithTitles)
            SetViewMarks(state.menu, view);
        break;
    }
    if (state.settings.sort != 1)
        SetSortMarks(state, state.settings.sort, MenuKind::kMenuBar);
}
