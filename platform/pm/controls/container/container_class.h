// Registers the container class (WC_CONTAINER) for the process.
#pragma once

namespace pm::controls {

// Safe to call from any thread, any number of times.
void RegisterContainerClass();

}  // namespace pm::controls
