// The dialogs of the file operations, opened by the commands on the main
// thread with the main client window as owner. Each returns when the
// dialog has ended and the panes show what it did.
#pragma once

struct AppState;

void OpenCopyDialog(AppState& state);             // 500 "Copy Files"
void OpenDeleteDialog(AppState& state);           // 600 "Confirm Delete"
void OpenCreateDirectoryDialog(AppState& state);  // 700 "Create Directory"
void OpenRenameDialog(AppState& state);           // 800 "Rename File or Directory"
void OpenMoveDialog(AppState& state);             // 900 "Move Files"
void OpenAttributesDialog(AppState& state);       // 1100 "Change File Attributes"
