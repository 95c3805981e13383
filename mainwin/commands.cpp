#include "mainwin/commands.h"

#include <array>

#include "app/app_state.h"
#include "app/busy.h"
#include "external/archive_commands.h"
#include "external/program_launcher.h"
#include "external/zip_dialog.h"
#include "fileops/append_dialog.h"
#include "fileops/drive_services.h"
#include "mainwin/drive_list.h"
#include "mainwin/layout.h"
#include "mainwin/status_texts.h"
#include "mainwin/view_modes.h"
#include "mainwin/window_parts.h"
#include "panels/file_dialogs.h"
#include "settings/bookmarks_dialog.h"
#include "settings/product_information.h"
#include "settings/settings_notebook.h"
#include "settings/volume_label_dialog.h"

namespace {

constexpr USHORT kFlipToolBar = 101;
constexpr USHORT kToolMoveDividerRight = 117;
constexpr USHORT kToolMoveDividerLeft = 118;
constexpr USHORT kFirstDriveButton = 401;
constexpr USHORT kNextDrive = 4102;
constexpr USHORT kPreviousDrive = 4103;
constexpr USHORT kMoveDividerRight = 4212;
constexpr USHORT kMoveDividerLeft = 4213;
constexpr USHORT kToolBarItem = 4402;
constexpr USHORT kQuit = 32772;
constexpr USHORT kGeneralHelp = 4502;
constexpr USHORT kUsingHelp = 4503;
constexpr USHORT kKeysHelp = 4504;
constexpr USHORT kToolUnzip = 110;
constexpr USHORT kPrintFile = 4301;
constexpr USHORT kEditFile = 4302;
constexpr USHORT kForceZipViewer = 4306;
constexpr USHORT kSearchTool = 4309;
constexpr USHORT kCreateDesktopObject = 4312;
constexpr std::array<USHORT, kUserProgramCount> kUserProgramCommands = {4307, 4308, 4310, 4311,
                                                                        4314, 4315, 4316, 4317};
constexpr USHORT kCopy = 4001;
constexpr USHORT kMove = 4002;
constexpr USHORT kDelete = 4003;
constexpr USHORT kRename = 4004;
constexpr USHORT kChangeAttributes = 4006;
constexpr USHORT kAppend = 4011;
constexpr USHORT kCreateDirectory = 4601;

// Tool bar buttons that carry out a menu command.
USHORT CommandOfToolButton(USHORT id) {
    switch (id) {
        case 102:
            return kDelete;
        case 103:
            return kCopy;
        case 104:
            return kMove;
        case 105:
            return kRename;
        case 106:
            return kChangeAttributes;
        case 114:
            return kAppend;
        default:
            return id;
    }
}
constexpr USHORT kVolumeLabel = 4105;
constexpr USHORT kSettingsNotebook = 4401;
constexpr USHORT kProductInformation = 4501;
constexpr USHORT kBookmarks = 4605;

// Commands that a running copy or move refuses: the file, directory, drive,
// view and option commands and the tool bar buttons that act as them.
bool RefusedWhileBusy(USHORT id) {
    switch (id) {
        case 4009:
        case 4001:
        case 4002:
        case 4003:
        case 4004:
        case 4008:
        case 4007:
        case 4006:
        case 4601:
        case 4602:
        case 4603:
        case 4604:
        case 4102:
        case 4103:
        case 4301:
        case 4302:
        case 4309:
        case 4306:
        case 4304:
        case 4305:
        case 4313:
        case 4303:
        case 4307:
        case 4308:
        case 4310:
        case 4311:
        case 4314:
        case 4315:
        case 4316:
        case 4317:
        case 4312:
            return true;
        default:
            break;
    }
    bool viewSortOrFilter = (id >= 4201 && id <= 4211) || (id >= 4214 && id <= 4217);
    bool toolButtonCommand = id >= 102 && id <= 116;
    return viewSortOrFilter || toolButtonCommand;
}

bool IsDriveButton(const AppState& state, USHORT id) {
    return id >= kFirstDriveButton && id <= 400 + state.layout.driveButtonCount;
}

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

// The commands that start outside programs; false for any other.
bool StartOutsideProgram(AppState& state, USHORT id) {
    switch (id) {
        case kPrintFile:
            PrintFile(state);
            return true;
        case kEditFile:
            EditFile(state);
            return true;
        case kSearchTool:
            RunSearchTool(state);
            return true;
        case kForceZipViewer:
            ForceZipViewer(state);
            return true;
        case kCreateDesktopObject:
            CreateDesktopObject(state);
            return true;
        case kCommandZip:
            ZipDialog(state);
            return true;
        case kCommandUnzip:
        case kCommandUnzipToNewDirectory:
        case kCommandTestZip:
        case kToolUnzip:
            UnpackArchive(state, id);
            return true;
        default:
            break;
    }
    for (ULONG number = 1; number <= kUserProgramCount; ++number) {
        if (kUserProgramCommands[number - 1] == id) {
            RunUserProgram(state, number);
            return true;
        }
    }
    return false;
}

}  // namespace

void OnCommand(AppState& state, USHORT commandId) {
    QueryBusy(state);
    if (IsDriveButton(state, commandId)) {
        OnDriveButton(state, commandId);
        return;
    }
    if (state.busyCount != 0 && RefusedWhileBusy(commandId)) {
        ShowBusy(state);
        return;
    }
    if (StartOutsideProgram(state, commandId) || RunViewModeCommand(state, commandId))
        return;
    switch (CommandOfToolButton(commandId)) {
        case kCopy:
            OpenCopyDialog(state);
            break;
        case kMove:
            OpenMoveDialog(state);
            ShowSelection(state, 0, 0);
            break;
        case kDelete:
            OpenDeleteDialog(state);
            ShowSelection(state, 0, 0);
            break;
        case kRename:
            OpenRenameDialog(state);
            break;
        case kChangeAttributes:
            OpenAttributesDialog(state);
            break;
        case kAppend:
            OpenAppendDialog(state, state.client);
            break;
        case kCreateDirectory:
            OpenCreateDirectoryDialog(state);
            break;
        case kFlipToolBar:
            FlipToolBar(state);
            break;
        case kToolMoveDividerRight:
        case kMoveDividerRight:
            MoveDivider(state, DividerDirection::kRight);
            break;
        case kToolMoveDividerLeft:
        case kMoveDividerLeft:
            MoveDivider(state, DividerDirection::kLeft);
            break;
        case kToolBarItem:
            ToggleToolBar(state);
            break;
        case kNextDrive:
            ChangeDrive(state, NeighbourDrive(state, DriveStep::kNext));
            break;
        case kPreviousDrive:
            ChangeDrive(state, NeighbourDrive(state, DriveStep::kPrevious));
            break;
        case kVolumeLabel:
            EditVolumeLabel(state);
            break;
        case kSettingsNotebook:
            OpenSettingsNotebook(state);
            break;
        case kProductInformation:
            ShowProductInformation(state);
            break;
        case kBookmarks:
            EditBookmarks(state);
            break;
        case kQuit:
            WinPostMsg(state.frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
                       MPFROM2SHORT(CMDSRC_MENU, FALSE));
            break;
        // Without a help instance these send to no window: nothing happens.
        case kGeneralHelp:
            WinSendMsg(state.helpInstance, HM_EXT_HELP, MPVOID, MPVOID);
            break;
        case kUsingHelp:
            WinSendMsg(state.helpInstance, HM_DISPLAY_HELP, MPVOID, MPVOID);
            break;
        case kKeysHelp:
            WinSendMsg(state.helpInstance, HM_KEYS_HELP, MPVOID, MPVOID);
            break;
        default:
            break;
    }
}
