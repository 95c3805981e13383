#include "container_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace container {

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* modules = std::getenv("BREVANTO_TRACE");
        return modules && std::string_view(modules).find("cnr") != std::string_view::npos;
    }();
    return enabled;
}

void TraceNotification(HWND hwnd, USHORT code, PVOID data, MRESULT answer) {
    if (TraceEnabled()) {
        std::fprintf(stderr, "cnr: hwnd %llx notify %u data %p answer %p\n",
                     static_cast<unsigned long long>(hwnd), code, data, answer);
    }
}

void TraceDrawItem(HWND hwnd, const OWNERITEM& item, MRESULT answer) {
    if (TraceEnabled()) {
        const auto* info = static_cast<const CNRDRAWITEMINFO*>(item.hItemData);
        std::fprintf(stderr, "cnr: hwnd %llx drawitem %s record %p field %p answer %p\n",
                     static_cast<unsigned long long>(hwnd),
                     item.hItem == CMA_ICON ? "icon" : "text", static_cast<void*>(info->pRecord),
                     static_cast<void*>(info->pFieldInfo), answer);
    }
}

}  // namespace container
