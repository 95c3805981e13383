#include "mainwin/commands.h"

#include "fileops/busy.h"
#include "fileops/drive_services.h"
#include "mainwin/command_table.h"
#include "mainwin/drive_list.h"
#include "settings/bookmarks_dialog.h"
#include "state/app_state.h"

namespace {

constexpr USHORT kFirstDriveButton = 401;

bool IsDriveButton(const AppState& state, USHORT id) {
    return id >= kFirstDriveButton && id <= 400 + state.layout.driveButtonCount;
}

// Every drive button, the bookmark button "*" included, waits for a running
// copy or move.
void OnDriveButton(AppState& state, USHORT id) {
    if (state.busyCount != 0) {
        ShowBusy(state);
        return;
    }
    CHAR letter = state.driveTable[id - kFirstDriveButton][0];
    if (letter == '*') {
        EditBookmarks(state);
        return;
    }
    ULONG drive = static_cast<ULONG>(letter - '@');
    if (DriveReady(drive))
        ChangeDrive(state, drive);
}

}  // namespace

void OnCommand(AppState& state, USHORT commandId) {
    QueryBusy(state);
    if (IsDriveButton(state, commandId)) {
        OnDriveButton(state, commandId);
        return;
    }
    const MainCommand* command = FindMainCommand(commandId);
    if (command == nullptr)
        return;
    if (state.busyCount != 0 && command->whileBusy == WhileBusy::kRefused) {
        ShowBusy(state);
        return;
    }
    if (command->action != nullptr)
        command->action(state, commandId);
}
