// Showing one panel of the program's help library.
#pragma once

#include <os2.h>

struct AppState;

// Shows help panel `panel`; nothing happens without a help instance.
void ShowHelpPanel(const AppState& state, USHORT panel);
