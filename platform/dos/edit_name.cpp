// DosEditName at level 1: a name edited with a wildcard edit string, as a
// copy to "*.BAK" names its targets.
//
// "?" copies one source character unless that is a period; "*" copies source
// characters up to the one that matches the edit string's next character; a
// period moves the source to its matching period, counted from the left;
// any other character replaces one source character, in the edit's case.
#include <os2.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr ULONG kEditLevel = 1;

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

size_t CharLength(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return i + length <= s.size() ? length : 1;
}

// The position just past the n-th period of the source (n from 1), or its end.
size_t AfterPeriod(std::string_view source, int n) {
    for (size_t i = 0; i < source.size(); ++i)
        if (source[i] == '.' && --n == 0)
            return i + 1;
    return source.size();
}

std::string Edit(std::string_view source, std::string_view edit) {
    std::string out;
    size_t s = 0;
    int periods = 0;
    for (size_t e = 0; e < edit.size(); ++e) {
        const char c = edit[e];
        if (c == '*') {
            const bool last = e + 1 == edit.size() || edit[e + 1] == '*' || edit[e + 1] == '?';
            const char stop = last ? 0 : Fold(edit[e + 1]);
            while (s < source.size() && (last || Fold(source[s]) != stop))
                out.push_back(source[s++]);
        } else if (c == '?') {
            if (s < source.size() && source[s] != '.') {
                const size_t n = CharLength(source, s);
                out.append(source.substr(s, n));
                s += n;
            }
        } else if (c == '.') {
            out.push_back('.');
            s = AfterPeriod(source, ++periods);
        } else {
            out.push_back(c);
            if (s < source.size() && source[s] != '.')
                ++s;
        }
    }
    // An OS/2 name does not end in a period.
    while (!out.empty() && out.back() == '.')
        out.pop_back();
    return out;
}

}  // namespace

APIRET DosEditName(ULONG metalevel, PCSZ pszSource, PCSZ pszEdit, PBYTE pszTarget, ULONG cbTarget) {
    if (metalevel != kEditLevel || !pszSource || !pszEdit || !pszTarget)
        return ERROR_INVALID_PARAMETER;
    const std::string result = Edit(pszSource, pszEdit);
    if (result.empty())
        return ERROR_INVALID_NAME;
    if (result.size() + 1 > cbTarget)
        return ERROR_BUFFER_OVERFLOW;
    std::memcpy(pszTarget, result.c_str(), result.size() + 1);
    return NO_ERROR;
}
