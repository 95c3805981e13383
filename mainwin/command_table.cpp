#include "mainwin/command_table.h"

#include <algorithm>
#include <array>

#include "external/archive_commands.h"
#include "external/program_launcher.h"
#include "external/zip_dialog.h"
#include "fileops/append_dialog.h"
#include "mainwin/directory_commands.h"
#include "mainwin/drive_list.h"
#include "mainwin/help_commands.h"
#include "mainwin/selection_commands.h"
#include "mainwin/view_modes.h"
#include "panels/file_dialogs.h"
#include "panels/layout.h"
#include "resources/program_resources.h"
#include "settings/bookmarks_dialog.h"
#include "settings/product_information.h"
#include "settings/settings_notebook.h"
#include "settings/volume_label_dialog.h"
#include "state/app_state.h"

namespace {

constexpr WhileBusy kRefused = WhileBusy::kRefused;
constexpr WhileBusy kRuns = WhileBusy::kRuns;

template <void (*Operation)(AppState&)>
void Plain(AppState& state, USHORT) {
    Operation(state);
}

template <ULONG Number>
void UserProgram(AppState& state, USHORT) {
    RunUserProgram(state, Number);
}

// A zip or unpack started from the menu acts on the selection, not a drop.
void Zip(AppState& state, USHORT) {
    ZipDialog(state);
}

void Unpack(AppState& state, USHORT arrivedId) {
    UnpackArchive(state, arrivedId);
}

// The line counts the marks left after the dialog: the user's own after a
// cancel, none after a delete; a move, which runs on, takes them off one by
// one as it goes.
void Move(AppState& state, USHORT) {
    OpenMoveDialog(state);
    RecountSelection(state);
}

void Delete(AppState& state, USHORT) {
    OpenDeleteDialog(state);
    RecountSelection(state);
}

void Append(AppState& state, USHORT) {
    OpenAppendDialog(state, state.client);
}

void ViewMode(AppState& state, USHORT commandId) {
    RunViewModeCommand(state, commandId);
}

void NextDrive(AppState& state, USHORT) {
    ChangeDrive(state, NeighbourDrive(state, DriveStep::kNext));
}

void PreviousDrive(AppState& state, USHORT) {
    ChangeDrive(state, NeighbourDrive(state, DriveStep::kPrevious));
}

void DividerRight(AppState& state, USHORT) {
    MoveDivider(state, DividerDirection::kRight);
}

void DividerLeft(AppState& state, USHORT) {
    MoveDivider(state, DividerDirection::kLeft);
}

// The frame turns the close into WM_CLOSE for the client, which saves the
// settings first.
void Quit(AppState& state, USHORT) {
    WinPostMsg(state.frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

constexpr std::array kCommands = {
    // File.
    MainCommand{4009, 116, kRefused, Plain<RefreshDisplay>, 2109},
    MainCommand{4001, 103, kRefused, Plain<OpenCopyDialog>, 2110},
    MainCommand{4011, 114, kRuns, Append, 2115},
    MainCommand{4002, 104, kRefused, Move, 2120},
    MainCommand{4003, 102, kRefused, Delete, 2130},
    MainCommand{4004, 105, kRefused, Plain<OpenRenameDialog>, 2140},
    MainCommand{4008, 108, kRefused, Plain<UnMarkAllFiles>, 2150},
    MainCommand{4007, 107, kRefused, Plain<MarkAllFiles>, 2160},
    MainCommand{4006, 106, kRefused, Plain<OpenAttributesDialog>, 2170},
    MainCommand{32772, 0, kRuns, Quit, 0},
    // Directories.
    MainCommand{4601, 0, kRefused, Plain<OpenCreateDirectoryDialog>, 2210},
    MainCommand{4602, 111, kRefused, Plain<SetDestination>, 2220},
    MainCommand{4603, 112, kRefused, Plain<SwapSourceAndDestination>, 2230},
    MainCommand{4604, 0, kRefused, Plain<ShowDirectoryTreeSize>, 2240},
    MainCommand{4605, 0, kRuns, Plain<EditBookmarks>, 2250},
    // Drives.
    MainCommand{4102, 0, kRefused, NextDrive, 2310},
    MainCommand{4103, 0, kRefused, PreviousDrive, 2320},
    MainCommand{4104, 0, kRuns, Plain<RefreshVolumeLabels>, 2330},
    MainCommand{4105, 0, kRuns, Plain<EditVolumeLabel>, 2340},
    // View: the views, sorts and filters, then the divider.
    MainCommand{4202, 0, kRefused, ViewMode, 2405},
    MainCommand{4201, 0, kRefused, ViewMode, 2410},
    MainCommand{4203, 0, kRefused, ViewMode, 2415},
    MainCommand{4204, 0, kRefused, ViewMode, 2420},
    MainCommand{4205, 0, kRefused, ViewMode, 2425},
    MainCommand{4206, 0, kRefused, ViewMode, 2430},
    MainCommand{4214, 0, kRefused, ViewMode, 2431},
    MainCommand{4208, 0, kRefused, ViewMode, 2435},
    MainCommand{4216, 0, kRefused, ViewMode, 2436},
    MainCommand{4207, 0, kRefused, ViewMode, 2440},
    MainCommand{4215, 0, kRefused, ViewMode, 2441},
    MainCommand{4209, 0, kRefused, ViewMode, 2445},
    MainCommand{4217, 0, kRefused, ViewMode, 2446},
    MainCommand{4211, 0, kRefused, ViewMode, 2450},
    MainCommand{4210, 0, kRefused, ViewMode, 2455},
    MainCommand{4212, 117, kRuns, DividerRight, 2460},
    MainCommand{4213, 118, kRuns, DividerLeft, 2465},
    // Options.
    MainCommand{4301, 0, kRefused, Plain<PrintFile>, 2510},
    MainCommand{4302, 113, kRefused, Plain<EditFile>, 2520},
    MainCommand{4309, 115, kRefused, Plain<RunSearchTool>, 2528},
    MainCommand{4306, 0, kRefused, Plain<ForceZipViewer>, 2529},
    MainCommand{kCommandZip, 109, kRefused, Zip, 2530},
    MainCommand{kCommandUnzip, 110, kRefused, Unpack, 2540},
    MainCommand{kCommandUnzipToNewDirectory, 0, kRefused, Unpack, 2545},
    MainCommand{kCommandTestZip, 0, kRefused, Unpack, 2550},
    MainCommand{4307, 0, kRefused, UserProgram<1>, 2560},
    MainCommand{4308, 0, kRefused, UserProgram<2>, 2560},
    MainCommand{4310, 0, kRefused, UserProgram<3>, 2560},
    MainCommand{4311, 0, kRefused, UserProgram<4>, 2560},
    MainCommand{4314, 0, kRefused, UserProgram<5>, 2560},
    MainCommand{4315, 0, kRefused, UserProgram<6>, 2560},
    MainCommand{4316, 0, kRefused, UserProgram<7>, 2560},
    MainCommand{4317, 0, kRefused, UserProgram<8>, 2560},
    MainCommand{4312, 0, kRefused, Plain<CreateDesktopObject>, 2570},
    // Settings.
    MainCommand{4401, 0, kRuns, Plain<OpenSettingsNotebook>, 2600},
    MainCommand{4402, 0, kRuns, Plain<ToggleToolBar>, 2700},
    // Help.
    MainCommand{4502, 0, kRuns, Plain<ShowGeneralHelp>, 0},
    MainCommand{4503, 0, kRuns, Plain<ShowUsingHelp>, 0},
    MainCommand{4504, 0, kRuns, Plain<ShowKeysHelp>, 1200},
    MainCommand{4501, 0, kRuns, Plain<ShowProductInformation>, 3000},
    MainCommand{4505, 0, kRuns, Plain<ShowContactInformation>, 3000},
    // The tool bar's own command.
    MainCommand{0, 101, kRuns, Plain<FlipToolBar>, 0},
};

// Ids in subtable 100 that are no command: the submenus, and 4010, which no
// item, key or button carries.
constexpr std::array<hlp::HelpSubitem, 7> kOtherPanels = {{
    {4000, 2100},
    {4600, 2200},
    {4100, 2300},
    {4200, 2400},
    {4300, 2500},
    {4400, 2800},
    {4010, 2180},
}};

}  // namespace

std::span<const MainCommand> MainCommands() {
    return kCommands;
}

const MainCommand* FindMainCommand(USHORT id) {
    if (id == 0)
        return nullptr;
    auto found = std::find_if(kCommands.begin(), kCommands.end(), [id](const MainCommand& command) {
        return command.menuId == id || command.toolButton == id;
    });
    return found != kCommands.end() ? &*found : nullptr;
}

std::vector<hlp::HelpSubitem> MainWindowHelpItems() {
    std::vector<hlp::HelpSubitem> items(kOtherPanels.begin(), kOtherPanels.end());
    for (const MainCommand& command : kCommands) {
        if (command.menuId != 0 && command.helpPanel != 0)
            items.push_back({command.menuId, command.helpPanel});
    }
    return items;
}

void RegisterMainWindowHelp() {
    hlp::RegisterHelpSubtableResource(NULLHANDLE, resources::kMainHelpSubtableId,
                                      MainWindowHelpItems());
}
