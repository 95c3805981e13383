#include "mainwin/view_marks.h"

#include <array>

#include "app/app_state.h"
#include "app/file_list_fills.h"
#include "mainwin/settings_effects_impl.h"
#include "panels/file_list.h"

namespace {

constexpr USHORT kDetails = 4201;
constexpr USHORT kDetailHeadings = 4202;
constexpr USHORT kIcons = 4203;
constexpr USHORT kFlowed = 4204;
constexpr USHORT kName = 4205;

// Menu items of sort codes 1 to 8.
constexpr std::array<USHORT, 8> kSortItems = {4206, 4208, 4207, 4209, 4214, 4216, 4215, 4217};

void SetDisabled(HWND menu, USHORT itemId, bool disabled) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(itemId, TRUE),
               MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0));
}

}  // namespace

void SetViewMarks(HWND menu, ULONG viewCode) {
    SetMenuCheck(menu, kDetailHeadings, false);
    SetDisabled(menu, kDetailHeadings, true);
    for (USHORT item : {kFlowed, kIcons, kDetails, kName})
        SetMenuCheck(menu, item, false);
    switch (viewCode) {
        case kViewDetails:
            SetDisabled(menu, kDetailHeadings, false);
            SetMenuCheck(menu, kDetails, true);
            break;
        case kViewDetailsWithTitles:
            SetMenuCheck(menu, kDetailHeadings, true);
            SetMenuCheck(menu, kDetails, true);
            break;
        case kViewText:
            SetMenuCheck(menu, kFlowed, true);
            break;
        case kViewIcons:
            SetMenuCheck(menu, kIcons, true);
            break;
        case kViewSingleColumn:
            SetMenuCheck(menu, kName, true);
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
