// Registers the classes the window manager provides itself.
#include "pm/builtin_classes.h"

#include <mutex>

#include <os2.h>

namespace pm {

void RegisterBuiltinClassesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {});
}

}  // namespace pm
