#include "pm/controls/standard/mnemonic.h"

#include <cctype>

namespace pm::controls {

char MnemonicOf(std::string_view text) {
    size_t tilde = text.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= text.size()) {
        return 0;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[tilde + 1])));
}

}  // namespace pm::controls
