// Keeps each visible top-level window's host window in step with it.
#include <atomic>

#include "pm/display_driver.h"
#include "pm/window_manager.h"

namespace pm {

namespace {

std::atomic<DisplayDriver*> installedDriver{nullptr};

bool IsFramedLocked(const Window& window) {
    return window.windowClass && (window.windowClass->style & CS_FRAME) != 0;
}

HostWindowState StateLocked(const Window& window) {
    HostWindowState state;
    state.hwnd = window.hwnd;
    // A frame without a title bar (a bare border) has no host decorations.
    ULONG flags = window.frameFlags;
    bool titled = flags == 0 || (flags & FCF_TITLEBAR) != 0;
    state.kind =
        IsFramedLocked(window) && titled ? HostWindowKind::kFramed : HostWindowKind::kPopup;
    state.resizable = flags == 0 || (flags & FCF_SIZEBORDER) != 0;
    state.title = window.text;
    state.rect = RECTL{window.x, window.y, window.x + window.cx, window.y + window.cy};
    state.visible = (window.style & WS_VISIBLE) != 0;
    if ((window.style & WS_MINIMIZED) != 0) {
        state.show = HostWindowShow::kMinimized;
    } else if ((window.style & WS_MAXIMIZED) != 0) {
        state.show = HostWindowShow::kMaximized;
    }
    return state;
}

}  // namespace

void SetDisplayDriver(DisplayDriver* driver) {
    installedDriver = driver;
}

DisplayDriver* CurrentDisplayDriver() {
    return installedDriver.load();
}

void SyncHostWindow(HWND topLevel) {
    DisplayDriver* driver = CurrentDisplayDriver();
    if (driver == nullptr) {
        return;
    }
    HostWindowState state;
    bool isTopLevel = false;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(topLevel);
        if (window == nullptr || window->destroying) {
            return;
        }
        isTopLevel = window->parent == HWND_DESKTOP;
        state = StateLocked(*window);
        state.request = window->hostRequests;
    }
    if (isTopLevel) {
        driver->UpdateHostWindow(state);
    } else {
        driver->DestroyHostWindow(topLevel);
    }
}

void ForgetHostWindow(HWND topLevel) {
    if (DisplayDriver* driver = CurrentDisplayDriver()) {
        driver->DestroyHostWindow(topLevel);
    }
}

}  // namespace pm
