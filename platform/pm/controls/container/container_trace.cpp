#include "container_trace.h"

#include "trace/trace.h"

namespace container {

namespace {

const trace::Channel& ContainerChannel() {
    static const trace::Channel channel("cnr");
    return channel;
}

}  // namespace

void TraceNotification(HWND hwnd, USHORT code, PVOID data, MRESULT answer) {
    if (ContainerChannel().on()) {
        ContainerChannel().Line("hwnd %llx notify %u data %p answer %p",
                                static_cast<unsigned long long>(hwnd), code, data, answer);
    }
}

void TraceDrawItem(HWND hwnd, const OWNERITEM& item, MRESULT answer) {
    if (ContainerChannel().on()) {
        const auto* info = static_cast<const CNRDRAWITEMINFO*>(item.hItemData);
        ContainerChannel().Line(
            "hwnd %llx drawitem %s record %p field %p answer %p",
            static_cast<unsigned long long>(hwnd), item.hItem == CMA_ICON ? "icon" : "text",
            static_cast<void*>(info->pRecord), static_cast<void*>(info->pFieldInfo), answer);
    }
}

}  // namespace container
