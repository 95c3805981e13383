// Registers the standard control classes (entry field, list box, combo box,
// spin button, multi-line edit, notebook) for the process.
#pragma once

namespace pm::controls {

// Safe to call from any thread, any number of times.
void RegisterStandardControls();

}  // namespace pm::controls
