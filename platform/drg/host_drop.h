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

// A host drag entered a top-level window of ours. `payload` is its data of
// our private MIME type, if it has one; it is read here once. True when the
// window under the pointer answered DOR_DROP.
bool HostDragEnter(const HostDragPosition& at, const std::optional<std::string>& payload);
// The pointer moved over the window the drag entered (or the keys changed).
bool HostDragOver(const HostDragPosition& at);
// The pointer left the window, or the drag was cancelled there.
void HostDragLeave();
// Dropped where the last answer was given; true when the drop is taken.
bool HostDrop();

}  // namespace drg
