#include "pm/controls/standard/dialog_trace.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace pm::controls {

bool DialogTraceEnabled() {
    static const bool enabled = [] {
        const char* modules = std::getenv("BREVANTO_TRACE");
        return modules != nullptr &&
               std::string_view(modules).find("dlg") != std::string_view::npos;
    }();
    return enabled;
}

void DialogTrace(HWND hwnd, std::string_view what, ULONG value) {
    if (!DialogTraceEnabled()) {
        return;
    }
    auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0xFFFF;
    std::fprintf(stderr, "dlg [%04zx] %012llx %.*s 0x%x\n", thread,
                 static_cast<unsigned long long>(hwnd), static_cast<int>(what.size()), what.data(),
                 value);
}

}  // namespace pm::controls
