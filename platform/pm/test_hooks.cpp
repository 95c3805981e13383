// Test hooks: input injection, idle detection, texts, windows and snapshots.
#include "pm/test_hooks.h"

#include "pm/backing_store.h"
#include "pm/message_queue.h"
#include "pm/window_text.h"

namespace pm::testhooks {

namespace {

// How often the idle wait looks again when no queue signals a change: the
// display thread posts without signalling.
constexpr std::chrono::milliseconds kIdleRecheck(5);

bool HasWorkLocked(const MessageQueue& queue) {
    if (!queue.posted.empty() || !queue.sent.empty() || !queue.needsPaint.empty()) {
        return true;
    }
    auto due = NextTimerDueLocked(queue);
    return due && *due <= std::chrono::steady_clock::now();
}

bool OthersIdleLocked(const MessageQueue* own) {
    for (const MessageQueue* queue : Wm().queues) {
        if (queue != own && (!queue->waiting || HasWorkLocked(*queue))) {
            return false;
        }
    }
    return true;
}

void DrainOwnQueue() {
    HAB hab = WinInitialize(0);
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        if (qmsg.msg == WM_QUIT) {
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            return;
        }
        WinDispatchMsg(hab, &qmsg);
    }
}

}  // namespace

bool AwaitsPaint(HWND topLevel) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(topLevel);
    if (window == nullptr || window->queue == nullptr || !IsVisibleLocked(*window)) {
        return true;
    }
    for (HWND waiting : window->queue->needsPaint) {
        if (TopLevelOfLocked(waiting) == topLevel) {
            return true;
        }
    }
    return false;
}

bool WaitForIdle(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        DrainOwnQueue();
        WmLock lock(Wm().lock);
        MessageQueue* own = CurrentQueueLocked();
        bool ownIdle =
            own == nullptr || (own->posted.empty() && own->sent.empty() && own->needsPaint.empty());
        if (ownIdle && OthersIdleLocked(own)) {
            return true;
        }
        Wm().idleChanged.wait_for(lock, kIdleRecheck);
    }
    return false;
}

void InjectMouse(HWND hwnd, POINTL point, MouseAction action, int button, USHORT keyFlags) {
    MouseInput input;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr) {
            return;
        }
        input.topLevel = TopLevelOfLocked(hwnd);
        POINTL origin = OriginInTopLevelLocked(*window);
        input.point = POINTL{origin.x + point.x, origin.y + point.y};
    }
    input.action = action;
    input.button = button;
    input.keyFlags = keyFlags;
    DeliverMouseInput(input);
}

void Click(HWND hwnd, POINTL point, int button) {
    InjectMouse(hwnd, point, MouseAction::kMove, 0);
    InjectMouse(hwnd, point, MouseAction::kButtonDown, button);
    InjectMouse(hwnd, point, MouseAction::kButtonUp, button);
}

void DoubleClick(HWND hwnd, POINTL point) {
    Click(hwnd, point, 1);
    InjectMouse(hwnd, point, MouseAction::kDoubleClick, 1);
    InjectMouse(hwnd, point, MouseAction::kButtonUp, 1);
}

void Drag(HWND hwnd, POINTL from, POINTL to) {
    InjectMouse(hwnd, from, MouseAction::kMove, 0);
    InjectMouse(hwnd, from, MouseAction::kButtonDown, 2);
    InjectMouse(hwnd, to, MouseAction::kMove, 0);
    InjectMouse(hwnd, to, MouseAction::kButtonUp, 2);
}

POINTL CenterOf(HWND hwnd) {
    RECTL rect{0, 0, 0, 0};
    WinQueryWindowRect(hwnd, &rect);
    return POINTL{(rect.xLeft + rect.xRight) / 2, (rect.yBottom + rect.yTop) / 2};
}

void PressKey(USHORT virtualKey, USHORT character, USHORT modifiers) {
    KeyInput input;
    input.flags = modifiers;
    if (virtualKey != 0) {
        input.flags |= KC_VIRTUALKEY;
        input.virtualKey = virtualKey;
    }
    if (character != 0) {
        input.flags |= KC_CHAR;
        input.character = character;
    }
    DeliverKeyInput(input);
    input.flags = (input.flags & ~KC_CHAR) | KC_KEYUP | KC_PREVDOWN;
    DeliverKeyInput(input);
}

void TypeText(std::string_view text) {
    for (char c : text) {
        USHORT character = static_cast<unsigned char>(c);
        PressKey(c == ' ' ? VK_SPACE : 0, character, 0);
    }
}

std::string WindowText(HWND hwnd) {
    return StoredWindowText(hwnd);
}

std::vector<HWND> TopLevelWindows() {
    WmLock lock(Wm().lock);
    Window* desktop = FindWindowLocked(HWND_DESKTOP);
    return desktop != nullptr ? desktop->children : std::vector<HWND>();
}

HWND FindTopLevelWindow(std::string_view title) {
    WmLock lock(Wm().lock);
    for (HWND hwnd : FindWindowLocked(HWND_DESKTOP)->children) {
        Window* window = FindWindowLocked(hwnd);
        if (window != nullptr && (window->style & WS_VISIBLE) != 0 && window->text == title) {
            return hwnd;
        }
    }
    return NULLHANDLE;
}

HWND FindDescendant(HWND ancestor, ULONG id) {
    WmLock lock(Wm().lock);
    Window* root = FindWindowLocked(ancestor);
    if (root == nullptr) {
        return NULLHANDLE;
    }
    std::vector<HWND> pending(root->children.rbegin(), root->children.rend());
    while (!pending.empty()) {
        Window* window = FindWindowLocked(pending.back());
        pending.pop_back();
        if (window == nullptr) {
            continue;
        }
        if (window->id == id) {
            return window->hwnd;
        }
        pending.insert(pending.end(), window->children.rbegin(), window->children.rend());
    }
    return NULLHANDLE;
}

QImage Snapshot(HWND hwnd) {
    return SnapshotWindow(hwnd);
}

bool SaveSnapshot(HWND hwnd, const std::string& pngPath) {
    QImage image = Snapshot(hwnd);
    return !image.isNull() && image.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace pm::testhooks
