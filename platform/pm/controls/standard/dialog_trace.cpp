#include "pm/controls/standard/dialog_trace.h"

#include "trace/trace.h"

namespace pm::controls {

namespace {

const trace::Channel& DialogChannel() {
    static const trace::Channel channel("dlg");
    return channel;
}

}  // namespace

void DialogTrace(HWND hwnd, std::string_view what, ULONG value) {
    if (DialogChannel().on()) {
        DialogChannel().Line("%012llx %.*s 0x%x", static_cast<unsigned long long>(hwnd),
                             static_cast<int>(what.size()), what.data(), value);
    }
}

}  // namespace pm::controls
