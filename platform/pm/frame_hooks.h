// What a frame needs from the menu and accelerator services without linking
// to them: they register these once (before the first WinCreateStdWindow).
#pragma once

#include <os2.h>

namespace pm {

struct FrameResourceHooks {
    // Creates the frame's menu bar (id FID_MENU, owner and parent the frame)
    // from menu resource `id`; FCF_MENU.
    HWND (*loadMenu)(HWND frame, HMODULE hmod, ULONG id) = nullptr;
    // Loads accelerator table `id` and attaches it to the frame; FCF_ACCELTABLE.
    BOOL (*loadAccelTable)(HWND frame, HMODULE hmod, ULONG id) = nullptr;
};

void SetFrameResourceHooks(const FrameResourceHooks& hooks);
FrameResourceHooks CurrentFrameResourceHooks();

// Height of a frame's menu bar as the frame lays it out.
inline constexpr LONG kMenuBarHeight = 20;

}  // namespace pm
