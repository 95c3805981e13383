// Arguments of a stand-in name files as OS/2 does ("C:\DIR\F", "DIR\F",
// "\DIR\F") or, when started by hand from a shell, by host path.
#pragma once

#include "dos/path_resolve.h"

#include <optional>
#include <string>

namespace compat {

// The host path of an OS/2 path; an absolute host path that exists where the
// OS/2 reading names nothing is taken as it is. Nothing for an unmapped drive.
std::optional<std::string> HostPathOfArgument(
    const std::string& argument, dos::LastComponent last = dos::LastComponent::kLookUp);

// The same for many arguments; a path that cannot be resolved stays as it is.
std::string HostPathOrAsGiven(const std::string& argument);

}  // namespace compat
