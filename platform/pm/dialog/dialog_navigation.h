// The keyboard rules of a dialog over its controls in Z order: Tab order over
// WS_TABSTOP, arrow movement within a WS_GROUP, mnemonics and the default
// push button. Pure functions over a snapshot of the controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

namespace pm::dialog {

// What the rules need to know of one control.
struct NavItem {
    ULONG style = 0;    // window style: WS_TABSTOP, WS_GROUP, BS_DEFAULT, ...
    ULONG dlgCode = 0;  // the control's WM_QUERYDLGCODE answer
    bool enabled = true;
    bool visible = true;
    bool checked = false;  // radio buttons
    std::string text;
};

using NavItems = std::vector<NavItem>;

// WinEnumDlgItem over the snapshot: `from` is the reference control (nothing
// for the first/last queries). Disabled and hidden controls are passed over.
std::optional<size_t> EnumDlgItem(const NavItems& items, std::optional<size_t> from, ULONG code);

// Where Tab (forward) or Shift+Tab moves the focus from `from`: the next tab
// stop, or, entering a group of radio buttons, its checked button.
std::optional<size_t> TabTarget(const NavItems& items, std::optional<size_t> from, bool forward);

// Where an arrow key moves the focus within the group of `from`.
std::optional<size_t> ArrowTarget(const NavItems& items, size_t from, bool forward);

// The control whose mnemonic is `key` (ignoring case), and the control that
// then takes the focus: a static text hands it to the next tab stop after it.
struct MnemonicHit {
    size_t owner;
    size_t focus;
};
std::optional<MnemonicHit> MnemonicTarget(const NavItems& items, char key);

// The push button that Enter presses: the focused push button, else the
// enabled one with BS_DEFAULT.
std::optional<size_t> EnterTarget(const NavItems& items, std::optional<size_t> focus);

}  // namespace pm::dialog
