// System pointers are their SPTR_* value as a handle; a loaded pointer is a
// handle above them naming a decoded image.
#include "pm/pointers.h"

#include <map>
#include <memory>
#include <mutex>

#include "pm/display_driver.h"
#include "pm/window_manager.h"

namespace pm {

namespace {

constexpr HPOINTER kFirstLoadedPointer = 0x10000;

// Guards the resource table and the loaded pointers; independent of the window
// manager lock because images are decoded outside it.
struct PointerTable {
    std::mutex lock;
    std::map<ULONG, std::shared_ptr<QImage>> resources;
    std::map<HPOINTER, std::shared_ptr<QImage>> loaded;
    HPOINTER next = kFirstLoadedPointer;
};

PointerTable& Pointers() {
    static PointerTable table;
    return table;
}

}  // namespace

bool RegisterPointerResource(ULONG idres, const unsigned char* data, size_t size) {
    auto image = std::make_shared<QImage>();
    if (!image->loadFromData(data, static_cast<int>(size))) {
        return false;
    }
    std::lock_guard guard(Pointers().lock);
    Pointers().resources[idres] = std::move(image);
    return true;
}

const QImage* PointerImage(HPOINTER hptr) {
    std::lock_guard guard(Pointers().lock);
    auto it = Pointers().loaded.find(hptr);
    return it == Pointers().loaded.end() ? nullptr : it->second.get();
}

LONG SystemPointerId(HPOINTER hptr) {
    return hptr >= SPTR_ARROW && hptr <= SPTR_PROGRAM ? static_cast<LONG>(hptr) : 0;
}

}  // namespace pm

using namespace pm;

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
    return iptr >= SPTR_ARROW && iptr <= SPTR_PROGRAM ? static_cast<HPOINTER>(iptr) : NULLHANDLE;
}

HPOINTER WinLoadPointer(HWND, HMODULE, ULONG idres) {
    std::lock_guard guard(Pointers().lock);
    auto it = Pointers().resources.find(idres);
    if (it == Pointers().resources.end()) {
        return NULLHANDLE;
    }
    HPOINTER hptr = Pointers().next++;
    Pointers().loaded[hptr] = it->second;
    return hptr;
}

BOOL WinDestroyPointer(HPOINTER hptr) {
    std::lock_guard guard(Pointers().lock);
    return Pointers().loaded.erase(hptr) > 0 ? TRUE : FALSE;
}

BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
    {
        WmLock lock(Wm().lock);
        if (Wm().pointer == hptrNew) {
            return TRUE;
        }
        Wm().pointer = hptrNew;
    }
    if (DisplayDriver* driver = CurrentDisplayDriver()) {
        driver->SetCursorShape(hptrNew);
    }
    return TRUE;
}

HPOINTER WinQueryPointer(HWND) {
    WmLock lock(Wm().lock);
    return Wm().pointer;
}

BOOL WinQueryPointerPos(HWND, PPOINTL pptl) {
    if (pptl == nullptr) {
        return FALSE;
    }
    WmLock lock(Wm().lock);
    *pptl = Wm().pointerPos;
    return TRUE;
}
