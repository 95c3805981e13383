// Qt keys to VK_*, KC_* flags and characters. Qt reports the upper-case key in
// key() and the case in text(); PM wants the character as typed, also with
// Ctrl or Alt held (accelerators match "a" and "A" alike).
#include "display/key_mapping.h"

#include <map>

namespace display {

namespace {

const std::map<int, USHORT>& VirtualKeys() {
    static const std::map<int, USHORT> keys = {
        {Qt::Key_Backspace, VK_BACKSPACE},
        {Qt::Key_Tab, VK_TAB},
        {Qt::Key_Backtab, VK_BACKTAB},
        {Qt::Key_Return, VK_NEWLINE},
        {Qt::Key_Enter, VK_ENTER},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CTRL},
        {Qt::Key_Alt, VK_ALT},
        {Qt::Key_AltGr, VK_ALTGRAF},
        {Qt::Key_Pause, VK_PAUSE},
        {Qt::Key_CapsLock, VK_CAPSLOCK},
        {Qt::Key_Escape, VK_ESC},
        {Qt::Key_Space, VK_SPACE},
        {Qt::Key_PageUp, VK_PAGEUP},
        {Qt::Key_PageDown, VK_PAGEDOWN},
        {Qt::Key_End, VK_END},
        {Qt::Key_Home, VK_HOME},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},
        {Qt::Key_Down, VK_DOWN},
        {Qt::Key_Print, VK_PRINTSCRN},
        {Qt::Key_Insert, VK_INSERT},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_ScrollLock, VK_SCRLLOCK},
        {Qt::Key_NumLock, VK_NUMLOCK},
        {Qt::Key_SysReq, VK_SYSRQ},
        {Qt::Key_F1, VK_F1},
        {Qt::Key_F2, VK_F2},
        {Qt::Key_F3, VK_F3},
        {Qt::Key_F4, VK_F4},
        {Qt::Key_F5, VK_F5},
        {Qt::Key_F6, VK_F6},
        {Qt::Key_F7, VK_F7},
        {Qt::Key_F8, VK_F8},
        {Qt::Key_F9, VK_F9},
        {Qt::Key_F10, VK_F10},
        {Qt::Key_F11, VK_F11},
        {Qt::Key_F12, VK_F12},
    };
    return keys;
}

// The character as typed; with Ctrl or Alt, text() holds a control code or
// nothing, so the key and Shift decide the case.
USHORT Character(const QKeyEvent& event, USHORT flags) {
    int key = event.key();
    bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if ((flags & (KC_CTRL | KC_ALT)) != 0 && (letter || (key >= Qt::Key_0 && key <= Qt::Key_9))) {
        bool lower = letter && (flags & KC_SHIFT) == 0;
        return static_cast<USHORT>(lower ? key - Qt::Key_A + 'a' : key);
    }
    QString text = event.text();
    if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F) {
        return 0;
    }
    char16_t c = text[0].unicode();
    return c < 0x100 ? c : '?';
}

}  // namespace

USHORT KeyFlagsOf(Qt::KeyboardModifiers modifiers) {
    USHORT flags = 0;
    if (modifiers & Qt::ShiftModifier) {
        flags |= KC_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        flags |= KC_CTRL;
    }
    if (modifiers & Qt::AltModifier) {
        flags |= KC_ALT;
    }
    return flags;
}

pm::KeyInput KeyMapper::Map(const QKeyEvent& event) {
    pm::KeyInput input;
    bool release = event.type() == QEvent::KeyRelease;
    input.scanCode = static_cast<UCHAR>(event.nativeScanCode() > 8 ? event.nativeScanCode() - 8
                                                                   : event.nativeScanCode());
    input.flags = KeyFlagsOf(event.modifiers()) | KC_SCANCODE;
    auto vk = VirtualKeys().find(event.key());
    if (release && pressedKeys_[input.scanCode] != 0) {
        input.virtualKey = pressedKeys_[input.scanCode];
    } else if (vk != VirtualKeys().end()) {
        input.virtualKey = vk->second;
    }
    if (input.virtualKey != 0) {
        input.flags |= KC_VIRTUALKEY;
    }
    if (release) {
        input.flags |= KC_KEYUP | KC_PREVDOWN;
        pressedKeys_[input.scanCode] = 0;
        return input;
    }
    pressedKeys_[input.scanCode] = input.virtualKey;
    if (event.isAutoRepeat()) {
        input.flags |= KC_PREVDOWN;
    }
    input.character = Character(event, input.flags);
    if (input.character != 0) {
        input.flags |= KC_CHAR;
    }
    return input;
}

}  // namespace display
