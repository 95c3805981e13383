// Unpacking and testing the marked archive with the unarchiver, and what the
// main window does when an unpack has ended.
#pragma once

#include <os2.h>

#include "external/drop_origin.h"

struct AppState;

inline constexpr USHORT kCommandTestZip = 4303;
inline constexpr USHORT kCommandZip = 4304;
inline constexpr USHORT kCommandUnzip = 4305;
inline constexpr USHORT kCommandUnzipToNewDirectory = 4313;

// Nothing happens while a copy or move runs (after its busy message) or while
// the source or destination drive is not ready.
bool ArchiveCommandAllowed(AppState& state);

// 4303 tests the marked archive in a window that stays open; 4313 unpacks it
// into a new directory of the destination named after it; any other command
// unpacks it into the destination. A drop names its one record instead of
// the marked one, and whom to tell when the unarchiver has ended.
void UnpackArchive(AppState& state, USHORT command, const DropOrigin& origin = {});

// WM_APPTERMINATENOTIFY of the main window: `unarchiver` has ended.
void FinishUnpack(AppState& state, HAPP unarchiver);
