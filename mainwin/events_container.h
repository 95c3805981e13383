// Notifications of the two panes' containers (WM_CONTROL).
#pragma once

#include <os2.h>

#include "state/program_windows.h"

struct AppState;

MRESULT OnContainerNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info);
