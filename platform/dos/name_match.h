// OS/2 wildcard matching of names: "*" any run, "?" one character (or none
// at the end of the name or before a period), letters compared ignoring case,
// and a name without a period also matches as if it ended in one ("*.*").
#pragma once

#include <string_view>

namespace dos {

bool MatchesOs2Pattern(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view pattern);

}  // namespace dos
