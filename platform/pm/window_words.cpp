// Window words and subclassing. Words are addressed by byte offset (QWL_USER is
// 0, the class's bytes follow); each 4-byte offset is a 64-bit slot, so
// WinSetWindowPtr works at every 4-byte-aligned offset the class declared.
// Words may be read and written from any thread.
#include "pm/peers/remote_windows.h"
#include "pm/window_manager.h"

namespace pm {

namespace {

// Slot of a word of `bits` bits at byte offset `index`; 16-bit words may sit at
// offset 2 of a slot, wider ones only at its start.
std::uint64_t* SlotLocked(Window& window, LONG index, int bits) {
    int alignment = bits == 16 ? 2 : 4;
    if (index < 0 || index % alignment != 0) {
        return nullptr;
    }
    auto slot = static_cast<size_t>(index / 4);
    return slot < window.words.size() ? &window.words[slot] : nullptr;
}

int ShiftOf(LONG index) {
    return (index % 4) * 8;
}

bool ReadReservedLocked(const Window& window, LONG index, std::uint64_t& value) {
    switch (index) {
        case QWS_ID:
            value = window.id;
            return true;
        case QWL_STYLE:
            value = window.style;
            return true;
        case QWP_PFNWP:
            value = reinterpret_cast<std::uintptr_t>(window.proc);
            return true;
        case QWL_HMQ:
            value = window.queue != nullptr ? window.queue->hmq : NULLHANDLE;
            return true;
        default:
            return false;
    }
}

bool WriteReservedLocked(Window& window, LONG index, std::uint64_t value) {
    switch (index) {
        case QWS_ID:
            window.id = static_cast<ULONG>(value);
            return true;
        case QWL_STYLE:
            window.style = static_cast<ULONG>(value);
            return true;
        case QWP_PFNWP:
            window.proc = reinterpret_cast<PFNWP>(static_cast<std::uintptr_t>(value));
            return true;
        default:
            return false;
    }
}

bool ReadWord(HWND hwnd, LONG index, int bits, std::uint64_t& value) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return false;
    }
    if (index < 0) {
        return ReadReservedLocked(*window, index, value);
    }
    std::uint64_t* slot = SlotLocked(*window, index, bits);
    if (slot == nullptr) {
        return false;
    }
    value = bits == 64 ? *slot : (*slot >> ShiftOf(index)) & ((std::uint64_t{1} << bits) - 1);
    return true;
}

// A 64-bit write replaces the slot; a ULONG replaces it too (whatever pointer
// was there is gone); a USHORT replaces only its half of the low 32 bits.
bool WriteWord(HWND hwnd, LONG index, int bits, std::uint64_t value) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr) {
        return false;
    }
    if (index < 0) {
        return WriteReservedLocked(*window, index, value);
    }
    std::uint64_t* slot = SlotLocked(*window, index, bits);
    if (slot == nullptr) {
        return false;
    }
    if (bits != 16) {
        *slot = value;
        return true;
    }
    std::uint64_t mask = std::uint64_t{0xFFFF} << ShiftOf(index);
    *slot = (*slot & ~mask) | ((value << ShiftOf(index)) & mask);
    return true;
}

}  // namespace

}  // namespace pm

using namespace pm;

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    if (IsForeignWindow(hwnd)) {
        return QueryForeignWindowULong(hwnd, index);
    }
    std::uint64_t value = 0;
    return ReadWord(hwnd, index, 32, value) ? static_cast<ULONG>(value) : 0;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    return WriteWord(hwnd, index, 32, ul) ? TRUE : FALSE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    std::uint64_t value = 0;
    return ReadWord(hwnd, index, 16, value) ? static_cast<USHORT>(value) : 0;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
    return WriteWord(hwnd, index, 16, us) ? TRUE : FALSE;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    std::uint64_t value = 0;
    if (!ReadWord(hwnd, index, 64, value)) {
        return nullptr;
    }
    return reinterpret_cast<PVOID>(static_cast<std::uintptr_t>(value));
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    return WriteWord(hwnd, index, 64, reinterpret_cast<std::uintptr_t>(p)) ? TRUE : FALSE;
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    WmLock lock(Wm().lock);
    Window* window = FindWindowLocked(hwnd);
    if (window == nullptr || pfnwp == nullptr) {
        return nullptr;
    }
    PFNWP previous = window->proc;
    window->proc = pfnwp;
    return previous;
}
