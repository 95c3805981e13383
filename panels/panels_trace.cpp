#include "panels/panels_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* modules = std::getenv("BREVANTO_TRACE");
        return modules && std::string_view(modules).find("panels") != std::string_view::npos;
    }();
    return enabled;
}

}  // namespace

void TracePanels(const char* format, ...) {
    if (!TraceEnabled())
        return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "panels: %s\n", line);
}
