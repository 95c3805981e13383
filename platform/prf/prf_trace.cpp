#include "prf_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace os2prf {

namespace {

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* modules = std::getenv("BREVANTO_TRACE");
        return modules && std::string_view(modules).find("prf") != std::string_view::npos;
    }();
    return enabled;
}

}  // namespace

void TraceProfile(const std::filesystem::path& profile, std::string_view what) {
    if (!TraceEnabled())
        return;
    std::string line = "prf: " + profile.string() + ": " + std::string(what) + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace os2prf
