// What a message box shows and where: its text lines, icon and buttons, laid
// out from the style bits of WinMessageBox. No window here.
#pragma once

#include "pm/menu/menu_text.h"

#include <os2.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

enum class MessageBoxIcon { kNone, kQuestion, kWarning, kInformation, kError };

struct MessageBoxButton {
    ULONG id = 0;       // the MBID_ it returns (MBID_HELP does not dismiss)
    std::string label;  // "~" before the mnemonic
    RECTL rect{};       // in the box's client coordinates, origin lower left
};

struct MessageBoxLayout {
    std::vector<std::string> lines;  // the text split at "\n"
    MessageBoxIcon icon = MessageBoxIcon::kNone;
    RECTL iconRect{};
    RECTL textRect{};
    std::vector<MessageBoxButton> buttons;
    std::size_t defaultButton = 0;
    SIZEL client{};  // size of the area inside the border and title

    // The button Esc presses: Cancel when there is one, the only button of a
    // one-button box, else none.
    std::optional<ULONG> EscapeAnswer() const;
    std::optional<ULONG> AnswerForMnemonic(unsigned ch) const;
};

MessageBoxIcon IconOfStyle(ULONG flStyle);
std::vector<std::string> SplitLines(std::string_view text);
// The buttons of the style in order, without positions.
std::vector<MessageBoxButton> ButtonsOfStyle(ULONG flStyle);
std::size_t DefaultButtonOfStyle(ULONG flStyle, std::size_t buttonCount);

MessageBoxLayout LayoutMessageBox(std::string_view text, ULONG flStyle, const TextMeasure& measure);

// Lower-left corner that centres a box of `size` on `owner`, moved wholly
// inside `screen` where it would stick out.
POINTL CentreOn(const RECTL& owner, SIZEL size, const RECTL& screen);

}  // namespace pm
