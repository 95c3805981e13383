// Carrying out what the user chose in the choose-destination dialog after a
// drop: copy or move on a background thread, zip, unzip or append.
#pragma once

#include <os2.h>

#include "panels/drop_request.h"

struct AppState;

struct DropSite {
    HWND owner;            // owner of the dialogs that follow
    HWND sourceContainer;  // the container the entries were dragged from
    ULONG dropDrive;       // the drive the dialog showed
};

// Nothing but the source drive made current again when the dialog was
// cancelled or the record dragged alone has left its container meanwhile;
// otherwise the destination becomes the accepted target first.
void CarryOutDropChoice(AppState& state, const DropRequest& request, const DropSite& site);
