#include "trace/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace trace {

bool ListNames(std::string_view list, std::string_view module) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (list.substr(0, comma) == module) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

Channel::Channel(std::string_view module) : module_(module) {
    const char* modules = std::getenv("BREVANTO_TRACE");
    on_ = modules != nullptr && ListNames(modules, module);
}

void Channel::Line(const char* format, ...) const {
    if (!on_) {
        return;
    }
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0xFFFF;
    std::fprintf(stderr, "%.*s [%04zx] %s\n", static_cast<int>(module_.size()), module_.data(),
                 thread, text);
}

}  // namespace trace
