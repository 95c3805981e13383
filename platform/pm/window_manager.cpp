// The shared state of the window manager and the lookups every service uses.
#include "pm/window_manager.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>

namespace pm {

namespace {

thread_local MessageQueue* tlsQueue = nullptr;

std::unique_ptr<Window> MakeRootWindow(HWND hwnd) {
    auto window = std::make_unique<Window>();
    window->hwnd = hwnd;
    window->proc = WinDefWindowProc;
    window->style = WS_VISIBLE;
    window->created = true;
    window->words.resize(1);
    return window;
}

}  // namespace

WindowManagerState& Wm() {
    static WindowManagerState* state = [] {
        auto* s = new WindowManagerState;
        s->windows[HWND_DESKTOP] = MakeRootWindow(HWND_DESKTOP);
        s->windows[HWND_OBJECT] = MakeRootWindow(HWND_OBJECT);
        return s;
    }();
    return *state;
}

Window* FindWindowLocked(HWND hwnd) {
    auto& windows = Wm().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

MessageQueue*& CurrentQueueSlot() {
    return tlsQueue;
}

MessageQueue* CurrentQueueLocked() {
    return tlsQueue;
}

HWND NewWindowHandleLocked() {
    auto pid = static_cast<std::uint64_t>(getpid());
    return (pid << 32) | Wm().nextWindowSerial++;
}

bool IsDescendantLocked(HWND hwnd, HWND ancestor) {
    for (Window* w = FindWindowLocked(hwnd); w != nullptr; w = FindWindowLocked(w->parent)) {
        if (w->parent == ancestor) {
            return true;
        }
    }
    return false;
}

HWND TopLevelOfLocked(HWND hwnd) {
    Window* w = FindWindowLocked(hwnd);
    while (w != nullptr && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) {
        w = FindWindowLocked(w->parent);
    }
    return w == nullptr ? NULLHANDLE : w->hwnd;
}

bool IsVisibleLocked(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = FindWindowLocked(w->parent)) {
        if ((w->style & WS_VISIBLE) == 0) {
            return false;
        }
        if (w->parent == HWND_DESKTOP) {
            return true;
        }
        if (w->parent == HWND_OBJECT) {
            return false;
        }
    }
    return false;
}

POINTL OriginInTopLevelLocked(const Window& window) {
    POINTL origin{0, 0};
    for (const Window* w = &window; w != nullptr; w = FindWindowLocked(w->parent)) {
        if (w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT || w->parent == NULLHANDLE) {
            break;
        }
        origin.x += w->x;
        origin.y += w->y;
    }
    return origin;
}

POINTL OriginOnScreenLocked(const Window& window) {
    POINTL origin{0, 0};
    for (const Window* w = &window; w != nullptr && w->hwnd != HWND_DESKTOP;
         w = FindWindowLocked(w->parent)) {
        origin.x += w->x;
        origin.y += w->y;
    }
    return origin;
}

ULONG MessageTime() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<ULONG>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void CheckLinksLocked([[maybe_unused]] HWND hwnd) {
#ifndef NDEBUG
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return;
    }
    if (Window* parent = FindWindowLocked(window->parent)) {
        assert(std::count(parent->children.begin(), parent->children.end(), hwnd) == 1);
    }
    for (HWND child : window->children) {
        Window* c = FindWindowLocked(child);
        assert(c != nullptr && c->parent == hwnd);
    }
#endif
}

}  // namespace pm
