// Notifications of the two panes' containers (WM_CONTROL).
#pragma once

#include <os2.h>

struct AppState;

inline constexpr USHORT kTreeContainerId = 202;
inline constexpr USHORT kFileContainerId = 302;

MRESULT OnContainerNotification(AppState& state, USHORT containerId, USHORT code, MPARAM info);
