// Registers the classes the window manager provides itself.
#include "pm/builtin_classes.h"

#include <mutex>

namespace pm {

void RegisterFrameClass();
void RegisterStaticClass();
void RegisterPushButtonClass();

void RegisterBuiltinClassesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFrameClass();
        RegisterStaticClass();
        RegisterPushButtonClass();
    });
}

}  // namespace pm
