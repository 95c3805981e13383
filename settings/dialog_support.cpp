#include "settings/dialog_support.h"

#include <vector>

#include "state/app_state.h"

AppState& KeepState(HWND hwndPage, MPARAM createParams) {
    auto* state = static_cast<AppState*>(PVOIDFROMMP(createParams));
    WinSetWindowPtr(hwndPage, QWL_USER, state);
    return *state;
}

AppState& TakeStateAtInit(HWND hwndDlg, MPARAM createParams) {
    AppState& state = KeepState(hwndDlg, createParams);
    if (state.helpInstance != NULLHANDLE)
        WinAssociateHelpInstance(state.helpInstance, hwndDlg);
    return state;
}

AppState& StateOf(HWND hwndDlg) {
    return *static_cast<AppState*>(WinQueryWindowPtr(hwndDlg, QWL_USER));
}

ULONG RunDialog(AppState& state, ULONG idDlg, PFNWP proc) {
    ULONG result = WinDlgBox(HWND_DESKTOP, state.frame, proc, NULLHANDLE, idDlg, &state);
    if (state.helpInstance != NULLHANDLE)
        WinAssociateHelpInstance(state.helpInstance, state.frame);
    return result;
}

std::string DialogItemText(HWND hwndDlg, ULONG idItem, ULONG limit) {
    std::vector<CHAR> buffer(limit + 1, '\0');
    ULONG length =
        WinQueryDlgItemText(hwndDlg, idItem, static_cast<LONG>(buffer.size()), buffer.data());
    return std::string(buffer.data(), length);
}
