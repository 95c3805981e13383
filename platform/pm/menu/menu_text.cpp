#include "menu_text.h"

namespace pm {
namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

char MenuText::Mnemonic() const {
    return mnemonicIndex < label.size() ? FoldCase(label[mnemonicIndex]) : 0;
}

MenuText ParseMenuText(std::string_view text) {
    MenuText parsed;
    std::string_view labelPart = text;
    if (auto tab = text.find('\t'); tab != std::string_view::npos) {
        labelPart = text.substr(0, tab);
        parsed.keyHint = std::string(text.substr(tab + 1));
    }
    for (std::size_t i = 0; i < labelPart.size(); ++i) {
        if (labelPart[i] == '~' && i + 1 < labelPart.size()) {
            ++i;
            if (labelPart[i] != '~' && parsed.mnemonicIndex == std::string::npos) {
                parsed.mnemonicIndex = parsed.label.size();
            }
        }
        parsed.label.push_back(labelPart[i]);
    }
    return parsed;
}

bool MatchesMnemonic(char mnemonic, unsigned typed) {
    return mnemonic != 0 && typed < 0x80 && FoldCase(static_cast<char>(typed)) == mnemonic;
}

}  // namespace pm
