// Where the help manager finds a help library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hlp {

// The host path of help library `name`: a name with a drive or directory is
// taken as it stands (relative to the current directory); a bare name is
// looked for in the current directory of the current drive, then the
// program's own directory, then each directory of the HELP environment
// variable (OS/2 paths separated by ";"), then ../share/brevanto from the
// program's directory, where an installed program keeps it. Names match
// ignoring case.
std::optional<std::string> FindHelpLibrary(std::string_view name);

}  // namespace hlp
