// The program's own resources, registered with the platform once at start-up
// so that WinLoadMenu, WinLoadAccelTable and the help manager find them by id.
#pragma once

namespace resources {

inline constexpr unsigned kMainWindowId = 1000;  // frame, menu and accelerator table
inline constexpr unsigned kHelpTableId = 250;
inline constexpr unsigned kMainHelpSubtableId = 100;
inline constexpr unsigned kZipViewerHelpSubtableId = 200;
inline constexpr unsigned kZipViewerWindowId = 260;

void RegisterMainMenu();
void RegisterMainAccelerators();
// Help table 250 and the zip viewer's subtable; the main window's subtable
// comes from its command table (mainwin/command_table.h).
void RegisterHelpTables();
// The file operation dialogs (resources/file_dialog_ids.h).
void RegisterFileDialogs();

// Dialog 1800, "Zip Name Input", and its controls.
inline constexpr unsigned kZipNameDialogId = 1800;
inline constexpr unsigned kZipNameFieldId = 1801;
inline constexpr unsigned kZipCancelButtonId = 1802;
inline constexpr unsigned kZipAcceptButtonId = 1803;
inline constexpr unsigned kZipNameListId = 1804;
void RegisterZipNameDialog();

// Menu and accelerator table 260 of the zip viewer.
void RegisterZipViewerMenu();

}  // namespace resources
