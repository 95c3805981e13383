// Help for menus: the help manager answers F1 in menu mode for the menus of
// windows it is associated with.
#pragma once

namespace hlp {

// Registers the menu control's help hooks; called when a help instance is
// created, and harmless when called again.
void InstallMenuHelp();

}  // namespace hlp
