#include "prf_trace.h"

#include "trace/trace.h"

namespace os2prf {

void TraceProfile(const std::filesystem::path& profile, std::string_view what) {
    static const trace::Channel channel("prf");
    if (channel.on()) {
        channel.Line("%s: %.*s", profile.c_str(), static_cast<int>(what.size()), what.data());
    }
}

}  // namespace os2prf
