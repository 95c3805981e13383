#include "pm/trace.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <thread>

namespace pm {

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* modules = std::getenv("BREVANTO_TRACE");
        return modules != nullptr && std::string_view(modules).find("pm") != std::string_view::npos;
    }();
    return enabled;
}

void TraceMessage(const char* how, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!TraceEnabled()) {
        return;
    }
    auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0xFFFF;
    std::fprintf(stderr, "pm: [%04zx] %-8s hwnd %llx msg 0x%04x mp1 %p mp2 %p\n", thread, how,
                 static_cast<unsigned long long>(hwnd), msg, mp1, mp2);
}

}  // namespace pm
