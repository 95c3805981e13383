// Mnemonics: the character after "~" in a control or menu text.
#pragma once

#include <string_view>

namespace pm::controls {

// The mnemonic character folded to lower case; 0 when the text has none.
char MnemonicOf(std::string_view text);

}  // namespace pm::controls
