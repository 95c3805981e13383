#include "pm/trace.h"

#include "trace/trace.h"

namespace pm {

namespace {

const trace::Channel& PmChannel() {
    static const trace::Channel channel("pm");
    return channel;
}

}  // namespace

void TraceMessage(const char* how, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (PmChannel().on()) {
        PmChannel().Line("%-8s hwnd %llx msg 0x%04x mp1 %p mp2 %p", how,
                         static_cast<unsigned long long>(hwnd), msg, mp1, mp2);
    }
}

}  // namespace pm
