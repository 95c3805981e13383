// The panes' drag notifications: a drag starts from either pane, drags
// over them are answered, and drops are handed to the object window.
#pragma once

#include <os2.h>

struct AppState;

// CN_INITDRAG, CN_DRAGOVER, CN_DRAGLEAVE and CN_DROP of container 202 or
// 302; `handled` is false for every other notification.
MRESULT OnPaneDragNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info,
                               bool& handled);
