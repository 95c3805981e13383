// The system's own window classes (frame, static, button), registered before
// the first window of a process is made.
#pragma once

namespace pm {

void RegisterBuiltinClassesOnce();

}  // namespace pm
