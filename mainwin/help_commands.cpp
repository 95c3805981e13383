#include "mainwin/help_commands.h"

#include <os2.h>

#include "state/app_state.h"

namespace {

constexpr ULONG kMessageBoxId = 508;

// Broken by hand: the box does not wrap its text.
constexpr PCSZ kContactText =
    "Brevanto is written and kept up by the Brevanto developers.\n\n"
    "Questions, ideas and fault reports are welcome\n"
    "in the project's issue tracker. With a fault, please give\n"
    "the version from Product Information and the steps\n"
    "that show it.";

}  // namespace

void ShowGeneralHelp(AppState& state) {
    WinSendMsg(state.helpInstance, HM_EXT_HELP, MPVOID, MPVOID);
}

void ShowUsingHelp(AppState& state) {
    WinSendMsg(state.helpInstance, HM_DISPLAY_HELP, MPVOID, MPVOID);
}

void ShowKeysHelp(AppState& state) {
    WinSendMsg(state.helpInstance, HM_KEYS_HELP, MPVOID, MPVOID);
}

void ShowContactInformation(AppState& state) {
    WinMessageBox(HWND_DESKTOP, state.client, kContactText, "Brevanto", kMessageBoxId,
                  MB_OK | MB_INFORMATION);
}
