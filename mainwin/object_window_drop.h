// Drops on the panes, carried out on the object window's thread so that the
// main window stays responsive while the choose-destination dialog is open
// and the operation starts.
#pragma once

#include <os2.h>

#include <string>

#include "panels/file_record.h"

struct AppState;

// What the main window hands over with MSG_OBJECT_DROP (mp2 points at it). The record
// under the drop point is copied, as a refill may free it before the
// object window's thread comes to it. The drag information stays accessed
// for that thread, which frees it.
struct PaneDrop {
    USHORT containerId = 0;
    PDRAGINFO dragInfo = nullptr;
    bool onRecord = false;
    FileRecord record{};
    ULONG dropDrive = 0;     // the source drive at the drop
    std::string sourcePath;  // the source directory at the drop ("C:\DIR")
};

// Main thread, for a drop on a pane: takes the drop gate and posts the drop
// to the object window. False when it was not taken (another drop is being
// carried out, or there is no object window yet); the drag information is
// then freed here.
bool PostPaneDrop(AppState& state, USHORT containerId, PDRAGINFO dragInfo, PRECORDCORE record);

// The object window's MSG_OBJECT_DROP: carries out the drop handed over as
// `posted` and frees it; anything else is ignored.
MRESULT ProcessPaneDrop(AppState& state, HWND objectWindow, const PaneDrop* posted);
