// Registers the standard control classes (entry field, list box, combo box,
// spin button, multi-line edit, notebook) for the process, and extends the
// system's WC_BUTTON class with check boxes and radio buttons. Dialogs call it
// before their first control; a program making these controls without a
// dialog calls it once after WinInitialize.
#pragma once

namespace pm::controls {

// Safe to call from any thread, any number of times.
void RegisterStandardControls();

}  // namespace pm::controls
