#include "panels/panels_trace.h"

#include <cstdarg>
#include <cstdio>

#include "trace/trace.h"

void TracePanels(const char* format, ...) {
    static const trace::Channel channel("panels");
    if (!channel.on()) {
        return;
    }
    char text[480];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    channel.Line("%s", text);
}
