#include "name_match.h"

namespace dos {

namespace {

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes of the UTF-8 character starting at name[i], so "?" takes a whole character.
size_t CharLength(std::string_view name, size_t i) {
    const auto lead = static_cast<unsigned char>(name[i]);
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return i + length <= name.size() ? length : 1;
}

bool Match(std::string_view pattern, std::string_view name) {
    if (pattern.empty())
        return name.empty();
    const char p = pattern[0];
    if (p == '*') {
        for (size_t i = 0; i <= name.size(); ++i)
            if (Match(pattern.substr(1), name.substr(i)))
                return true;
        return false;
    }
    if (p == '?') {
        if (name.empty() || name[0] == '.') {
            if (Match(pattern.substr(1), name))
                return true;
            if (name.empty())
                return false;
        }
        return Match(pattern.substr(1), name.substr(CharLength(name, 0)));
    }
    return !name.empty() && Fold(p) == Fold(name[0]) && Match(pattern.substr(1), name.substr(1));
}

}  // namespace

bool HasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool MatchesOs2Pattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*" || pattern == "*.*")
        return true;
    if (Match(pattern, name))
        return true;
    if (name.find('.') != std::string_view::npos || name.size() >= 255)
        return false;
    char withPeriod[256];
    name.copy(withPeriod, name.size());
    withPeriod[name.size()] = '.';
    return Match(pattern, std::string_view(withPeriod, name.size() + 1));
}

}  // namespace dos
