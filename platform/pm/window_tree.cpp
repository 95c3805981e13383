// The window tree: classes, creation, destruction and the relations between
// windows (parent, owner, siblings in z-order, ids).
#include <algorithm>
#include <cstring>

#include "pm/builtin_classes.h"
#include "pm/display_driver.h"
#include "pm/focus_state.h"
#include "pm/message_queue.h"
#include "pm/pres_params.h"
#include "pm/update_region.h"

namespace pm {

namespace {

HWND ResolveParent(HWND hwnd) {
    return hwnd == NULLHANDLE ? HWND_DESKTOP : hwnd;
}

void InsertChildLocked(Window& parent, HWND child, HWND insertBehind) {
    auto& children = parent.children;
    if (insertBehind == HWND_BOTTOM) {
        children.push_back(child);
        return;
    }
    auto sibling = std::find(children.begin(), children.end(), insertBehind);
    if (insertBehind == HWND_TOP || sibling == children.end()) {
        children.insert(children.begin(), child);
    } else {
        children.insert(sibling + 1, child);
    }
}

std::unique_ptr<Window> NewWindowLocked(const std::shared_ptr<const WindowClass>& cls, HWND parent,
                                        HWND owner, PCSZ text, ULONG style, ULONG id,
                                        MessageQueue* queue) {
    auto window = std::make_unique<Window>();
    window->hwnd = NewWindowHandleLocked();
    window->parent = parent;
    window->owner = owner;
    window->windowClass = cls;
    window->proc = cls->proc;
    // The window stays hidden until WM_CREATE has been answered.
    window->style =
        (style & ~WS_VISIBLE) | (cls->style & (CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_PARENTCLIP |
                                               CS_SAVEBITS | CS_SYNCPAINT));
    window->id = id;
    window->text = text != nullptr ? text : "";
    window->words.resize(std::max<ULONG>(1, (cls->cbWindowData + 3) / 4));
    window->queue = queue;
    return window;
}

void UnlinkWindowLocked(HWND hwnd) {
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return;
    }
    HWND parentHandle = window->parent;
    if (Window* parent = FindWindowLocked(parentHandle)) {
        std::erase(parent->children, hwnd);
    }
    if (window->queue != nullptr) {
        ForgetWindowLocked(*window->queue, hwnd);
    }
    ForgetFocusLocked(hwnd);
    Wm().windows.erase(hwnd);
    CheckLinksLocked(parentHandle);
}

HWND SiblingLocked(const Window& window, int step) {
    Window* parent = FindWindowLocked(window.parent);
    if (parent == nullptr) {
        return NULLHANDLE;
    }
    auto& siblings = parent->children;
    auto it = std::find(siblings.begin(), siblings.end(), window.hwnd);
    auto index = (it - siblings.begin()) + step;
    if (it == siblings.end() || index < 0 || index >= static_cast<long>(siblings.size())) {
        return NULLHANDLE;
    }
    return siblings[index];
}

HWND FrameOwnerLocked(const Window& window) {
    for (Window* w = FindWindowLocked(window.owner); w != nullptr;
         w = FindWindowLocked(w->parent)) {
        if (w->windowClass && (w->windowClass->style & CS_FRAME) != 0) {
            return w->hwnd;
        }
    }
    return NULLHANDLE;
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    if (pszClassName == nullptr || pfnWndProc == nullptr) {
        return FALSE;
    }
    // The system's classes first, so a program's own registration wins.
    RegisterBuiltinClassesOnce();
    RegisterClass(pszClassName, pfnWndProc, flStyle, cbWindowData);
    return TRUE;
}

void pm::RegisterClass(PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = pszClassName;
    cls->proc = pfnWndProc;
    cls->style = flStyle;
    cls->cbWindowData = cbWindowData;
    WmLock lock(Wm().lock);
    Wm().classes[cls->name] = std::move(cls);
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams) {
    if (pszClass == nullptr) {
        return NULLHANDLE;
    }
    RegisterBuiltinClassesOnce();
    hwndParent = ResolveParent(hwndParent);
    HWND hwnd = NULLHANDLE;
    {
        WmLock lock(Wm().lock);
        auto cls = Wm().classes.find(pszClass);
        Window* parent = FindWindowLocked(hwndParent);
        MessageQueue* queue = CurrentQueueLocked();
        if (cls == Wm().classes.end() || parent == nullptr || queue == nullptr) {
            return NULLHANDLE;
        }
        auto window =
            NewWindowLocked(cls->second, hwndParent, hwndOwner, pszName, flStyle, id, queue);
        window->x = x;
        window->y = y;
        window->cx = cx;
        window->cy = cy;
        window->presParams = ParsePresParams(static_cast<const PRESPARAMS*>(pPresParams));
        hwnd = window->hwnd;
        InsertChildLocked(*parent, hwnd, hwndInsertBehind);
        Wm().windows[hwnd] = std::move(window);
        CheckLinksLocked(hwndParent);
    }
    CREATESTRUCT cs{pPresParams, pCtlData, id,      hwndInsertBehind, hwndOwner, cy,        cx,
                    y,           x,        flStyle, pszName,          pszClass,  hwndParent};
    if (WinSendMsg(hwnd, WM_CREATE, pCtlData, &cs) != nullptr) {
        WinDestroyWindow(hwnd);
        return NULLHANDLE;
    }
    {
        WmLock lock(Wm().lock);
        if (Window* window = FindWindowLocked(hwnd)) {
            window->created = true;
        }
    }
    if (cx != 0 || cy != 0) {
        WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(0, 0),
                   MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    }
    if ((flStyle & WS_VISIBLE) != 0) {
        WinShowWindow(hwnd, TRUE);
    }
    return hwnd;
}

BOOL WinDestroyWindow(HWND hwnd) {
    bool topLevel = false;
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        if (window == nullptr || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) {
            return FALSE;
        }
        if (window->destroying) {
            return TRUE;
        }
        window->destroying = true;
        topLevel = window->parent == HWND_DESKTOP;
        InvalidateUncoveredLocked(*window);
    }
    MoveFocusAwayFrom(hwnd);
    // PM order: the window hears WM_DESTROY while its children still exist.
    WinSendMsg(hwnd, WM_DESTROY, nullptr, nullptr);
    std::vector<HWND> children;
    {
        WmLock lock(Wm().lock);
        if (Window* window = FindWindowLocked(hwnd)) {
            children = window->children;
        }
    }
    for (HWND child : children) {
        WinDestroyWindow(child);
    }
    {
        WmLock lock(Wm().lock);
        UnlinkWindowLocked(hwnd);
    }
    if (topLevel) {
        ForgetHostWindow(hwnd);
    }
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    return window != nullptr && !window->destroying ? TRUE : FALSE;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return NULLHANDLE;
    }
    switch (cmd) {
        case QW_NEXT:
            return SiblingLocked(*window, 1);
        case QW_PREV:
            return SiblingLocked(*window, -1);
        case QW_TOP:
            return window->children.empty() ? NULLHANDLE : window->children.front();
        case QW_BOTTOM:
            return window->children.empty() ? NULLHANDLE : window->children.back();
        case QW_OWNER:
            return window->owner;
        case QW_PARENT:
            return window->parent;
        case QW_FRAMEOWNER:
            return FrameOwnerLocked(*window);
        default:
            return NULLHANDLE;
    }
}

HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    WmLock lock(Wm().lock);
    Window* parent = FindWindowLocked(ResolveParent(hwndParent));
    if (parent == nullptr) {
        return NULLHANDLE;
    }
    for (HWND child : parent->children) {
        Window* window = FindWindowLocked(child);
        if (window != nullptr && window->id == id && !window->destroying) {
            return child;
        }
    }
    return NULLHANDLE;
}

BOOL WinIsChild(HWND hwnd, HWND hwndParent) {
    WmLock lock(Wm().lock);
    return hwnd == hwndParent || IsDescendantLocked(hwnd, hwndParent) ? TRUE : FALSE;
}

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
    hwndNewParent = ResolveParent(hwndNewParent);
    {
        WmLock lock(Wm().lock);
        Window* window = FindWindowLocked(hwnd);
        Window* newParent = FindWindowLocked(hwndNewParent);
        if (window == nullptr || newParent == nullptr || hwnd == hwndNewParent ||
            IsDescendantLocked(hwndNewParent, hwnd)) {
            return FALSE;
        }
        InvalidateUncoveredLocked(*window);
        if (Window* oldParent = FindWindowLocked(window->parent)) {
            std::erase(oldParent->children, hwnd);
        }
        window->parent = hwndNewParent;
        newParent->children.insert(newParent->children.begin(), hwnd);
        InvalidateWindowLocked(*window, nullptr, true);
        CheckLinksLocked(hwnd);
    }
    SyncHostWindow(hwnd);
    return TRUE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return FALSE;
    }
    window->owner = hwndNewOwner;
    return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || pch == nullptr || cchMax <= 0 || !window->windowClass) {
        return 0;
    }
    const std::string& name = window->windowClass->name;
    auto count = std::min<size_t>(name.size(), static_cast<size_t>(cchMax - 1));
    std::memcpy(pch, name.data(), count);
    pch[count] = '\0';
    return static_cast<LONG>(count);
}
