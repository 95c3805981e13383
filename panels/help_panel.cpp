/*
 * Asks the help instance, when one exists, to display a panel given by its resource id.
 */
#include "panels/help_panel.h"

#include "state/app_state.h"

void ShowHelpPanel(const AppState& state, USHORT panel) {
    if (state.helpInstance != NULLHANDLE)
        WinSendMsg(state.helpInstance, HM_DISPLAY_HELP, MPFROMSHORT(panel),
                   MPFROMSHORT(HM_RESOURCEID));
}
