// Host names may hold characters that OS/2 names cannot (\ : * ? " < > |, and
// the control characters 0x01-0x1F and 0x7F).
// In the OS/2 view each becomes the private-use character U+F000 + its code
// (UTF-8 EF 80 xx / EF 81 xx) and is turned back when a path is resolved.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// True for a character that a host name may hold but an OS/2 name may not.
bool IsForbiddenInOs2Name(char c);

// "What?.txt" -> "What\uF03F.txt".
std::string HostNameToOs2(std::string_view hostName);
// The reverse; other bytes are kept as they are.
std::string Os2NameToHost(std::string_view os2Name);

// Appends the mapped form to out, without allocating when out has room.
void AppendHostNameAsOs2(std::string_view hostName, std::string& out);

}  // namespace dos
