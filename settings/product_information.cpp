/*
 * Shows the product information box as a modal dialog through RunDialog. Its procedure keeps the
 * state at WM_INITDLG and answers WM_HELP with panel 3000. It leaves all other messages, Esc
 * included, to the default dialog procedure.
 */
#include "settings/product_information.h"

#include <os2.h>

#include "resources/dialog_resources.h"
#include "settings/dialog_support.h"

namespace {

constexpr USHORT kHelpPanel = 3000;

MRESULT EXPENTRY ProductInformationProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            TakeStateAtInit(hwnd, mp2);
            return MRFROMLONG(FALSE);
        case WM_HELP:
            ShowHelpPanel(StateOf(hwnd), kHelpPanel);
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void ShowProductInformation(AppState& state) {
    RunDialog(state, resources::kProductInformationDialog, ProductInformationProc);
}
