// The OS/2 command line as programs receive it: split into arguments, and
// arguments naming a mapped drive turned into host paths.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shl {

// Spaces and tabs separate arguments; double quotes group (and are dropped);
// backslashes and every other byte, a newline included, are literal.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Letters A to Z folded to a to z, byte by byte, as OS/2 compares names.
std::string AsciiLowercase(std::string_view text);

// True for "X:" and "X:\..." / "X:/..." with a letter X.
bool LooksLikeDrivePath(std::string_view argument);

// Gives the host path of an OS/2 path, or nothing when its drive is not mapped.
using HostPathResolver = std::function<std::optional<std::string>(const std::string&)>;

// Replaces every argument that is a path on a mapped drive by its host path.
std::vector<std::string> TranslateDrivePaths(std::vector<std::string> arguments,
                                             const HostPathResolver& resolve);

}  // namespace shl
