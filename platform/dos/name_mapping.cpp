#include "name_mapping.h"

namespace dos {

namespace {

// U+F000 + c as UTF-8 is EF, 80 + (c >> 6), 80 + (c & 0x3F); for c < 0x80
// the middle byte is 80 or 81.
constexpr unsigned char kLead = 0xEF;

bool IsMappedSequence(std::string_view s, size_t i, char& original) {
    if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != kLead)
        return false;
    const auto mid = static_cast<unsigned char>(s[i + 1]);
    const auto low = static_cast<unsigned char>(s[i + 2]);
    if ((mid != 0x80 && mid != 0x81) || (low & 0xC0) != 0x80)
        return false;
    const char c = static_cast<char>(((mid & 0x01) << 6) | (low & 0x3F));
    if (!IsForbiddenInOs2Name(c))
        return false;
    original = c;
    return true;
}

}  // namespace

bool IsForbiddenInOs2Name(char c) {
    // Control characters would cut a name at a line end or hide it.
    const auto code = static_cast<unsigned char>(c);
    if ((code > 0 && code < 0x20) || code == 0x7F)
        return true;
    switch (c) {
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return false;
    }
}

void AppendHostNameAsOs2(std::string_view hostName, std::string& out) {
    for (char c : hostName) {
        if (!IsForbiddenInOs2Name(c)) {
            out.push_back(c);
            continue;
        }
        const auto code = static_cast<unsigned char>(c);
        out.push_back(static_cast<char>(kLead));
        out.push_back(static_cast<char>(0x80 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string HostNameToOs2(std::string_view hostName) {
    std::string out;
    out.reserve(hostName.size());
    AppendHostNameAsOs2(hostName, out);
    return out;
}

std::string Os2NameToHost(std::string_view os2Name) {
    std::string out;
    out.reserve(os2Name.size());
    for (size_t i = 0; i < os2Name.size(); ++i) {
        char original;
        if (IsMappedSequence(os2Name, i, original)) {
            out.push_back(original);
            i += 2;
        } else {
            out.push_back(os2Name[i]);
        }
    }
    return out;
}

}  // namespace dos
