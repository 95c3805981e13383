// What every standard control shares: its state behind a window word, the one
// helper through which it notifies its owner, and the unpacking of input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <os2.h>

#include "pm/controls/standard/edit_text.h"

namespace pm::controls {

// QWL_USER stays the application's; the control's state pointer follows it.
inline constexpr LONG kControlStateOffset = 4;
inline constexpr ULONG kControlWindowBytes = 8;

template <typename State>
State* StateOf(HWND hwnd) {
    return static_cast<State*>(WinQueryWindowPtr(hwnd, kControlStateOffset));
}

// WM_DESTROY: frees the state and clears the window word.
template <typename State>
void DestroyState(HWND hwnd) {
    State* state = StateOf<State>(hwnd);
    WinSetWindowPtr(hwnd, kControlStateOffset, nullptr);
    delete state;
}

// Sends WM_CONTROL (id, code) to the owner with `mp2`, by default the
// control's handle. Returns false when the control was destroyed while the
// owner handled it: the caller must not touch its state.
bool NotifyOwner(HWND hwnd, USHORT code);
bool NotifyOwner(HWND hwnd, USHORT code, MPARAM mp2);
// Passes an unprocessed key to the owner, as PM controls do.
MRESULT PassKeyToOwner(HWND hwnd, MPARAM mp1, MPARAM mp2);

struct KeyInput {
    USHORT flags = 0;       // KC_*
    USHORT character = 0;   // with KC_CHAR
    USHORT virtualKey = 0;  // with KC_VIRTUALKEY
    bool released() const { return flags & KC_KEYUP; }
    bool shift() const { return flags & KC_SHIFT; }
    bool ctrl() const { return flags & KC_CTRL; }
    bool alt() const { return flags & KC_ALT; }
    bool isVirtual(USHORT key) const { return (flags & KC_VIRTUALKEY) && virtualKey == key; }
    // A printable character without Ctrl or Alt, as UTF-8.
    std::string TypedText() const;
};
KeyInput DecodeKey(MPARAM mp1, MPARAM mp2);

// The keys every one-line field shares: arrows, Home and End (with Shift
// selecting), Backspace and Delete. Nothing for any other key.
std::optional<EditResult> ApplyFieldKey(EditText& text, const KeyInput& key);

// Item indexes and counts as results: sign-extended, so that both
// (SHORT)SHORT1FROMMR and (LONG)LONGFROMMR read LIT_NONE as -1.
inline MRESULT IndexResult(LONG value) {
    return MRFROMLONG(static_cast<ULONG>(value));
}

// Mouse positions arrive as two signed shorts in window coordinates.
POINTL PointFromMouse(MPARAM mp1);

// Answers WM_QUERYWINDOWPARAMS for a control that keeps its own text.
MRESULT AnswerTextQuery(WNDPARAMS* params, std::string_view text);

// The window's text through the window manager (WinQueryWindowText).
std::string WindowText(HWND hwnd);

// Width and height of `text` in the window's font.
SIZEL MeasureText(HWND hwnd, std::string_view text);
// The height of one line of text in the window's font.
LONG LineHeight(HWND hwnd);

bool PointInRect(const RECTL& rect, POINTL point);

}  // namespace pm::controls
