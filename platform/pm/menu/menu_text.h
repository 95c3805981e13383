// The parts of a menu item text: "~" marks the mnemonic letter ("~~" is a
// tilde), "\t" separates the label from the key hint shown on the right.
#pragma once

#include <os2.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pm {

// How wide a text is in some font, and how high its lines are.
struct TextMeasure {
    std::function<LONG(std::string_view)> width;
    LONG lineHeight = 16;
};

struct MenuText {
    std::string label;    // without the "~"
    std::string keyHint;  // after the first "\t", "" when none
    // Index in label of the underlined letter, npos when there is none.
    std::size_t mnemonicIndex = std::string::npos;

    // The mnemonic folded to lower case, 0 when there is none.
    char Mnemonic() const;
};

MenuText ParseMenuText(std::string_view text);

// Whether a typed character selects an item whose mnemonic is `mnemonic`
// (letters in either case).
bool MatchesMnemonic(char mnemonic, unsigned typed);

}  // namespace pm
