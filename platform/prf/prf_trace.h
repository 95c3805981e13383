// Trace lines on stderr when BREVANTO_TRACE names "prf": profile failures are
// silent to the user by design, so this is where they can be seen.
#pragma once

#include <filesystem>
#include <string_view>

namespace os2prf {

void TraceProfile(const std::filesystem::path& profile, std::string_view what);

}  // namespace os2prf
