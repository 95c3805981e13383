// What the display driver reports of a host drag over our windows. Display
// thread only. A drag that carries no drag information of ours (one from
// another program) is refused without a message to any window.
#pragma once

#include <optional>
#include <string>

#include <os2.h>

namespace drg {

struct HostDragPosition {
    HWND topLevel = NULLHANDLE;
    POINTL point{0, 0};   // in the top-level window, PM orientation
    USHORT keyFlags = 0;  // KC_CTRL, KC_SHIFT, KC_ALT held
};

// The pointer moved over a top-level window of ours (or the keys changed).
// `payload` is the drag's data of our private MIME type, if it has one.
// True when the window under the pointer answered DOR_DROP.
bool HostDragOver(const HostDragPosition& at, const std::optional<std::string>& payload);
// The pointer left our top-level window, or the drag was cancelled there.
void HostDragLeave();
// Dropped on a top-level window of ours; true when the drop is taken.
bool HostDrop(const HostDragPosition& at, const std::optional<std::string>& payload);

}  // namespace drg
