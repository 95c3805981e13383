// The ids and private messages by which the lower floors reach the main
// window and the object window without linking to them.
#pragma once

#include <os2.h>

// The two panes' containers, as WM_CONTROL names them.
inline constexpr USHORT kTreeContainerId = 202;
inline constexpr USHORT kFileContainerId = 302;

// To the main window's client.
// Posted by the object window when asked to refresh after a drop, and by a
// refill or an expansion that met a directory gone or that cannot be read;
// mp1 is an error code to show first, or 0.
inline constexpr ULONG kMsgRefreshPanes = WM_USER + 0x100;
// Sent by a copy or move: mp1 points at a std::string for the source status
// line, or is null to put back the line's own text.
inline constexpr ULONG kMsgCopyStatus = WM_USER + 0x101;
// Sent by a copy that created directories on the source drive: the tree is
// rebuilt along the source path.
inline constexpr ULONG kMsgShowSourcePath = WM_USER + 0x102;

// To the object window.
inline constexpr ULONG MSG_OBJECT_DROP = 0x2000;
inline constexpr ULONG MSG_OBJECT_REFRESH = 0x2001;
