// The first half of the settings, read by start-up before any window exists.
#pragma once

#include "state/app_state.h"

#include <os2.h>

#include <string>

// Opens "Brevanto.ini" in the start directory (state.startHostDirectory),
// reads "DSource", "DDestination", "Filters", "View", "Sort", "ToolBarPos" and
// "DividerPos" with their defaults, sets the source and destination drives to
// state.startDrive and then to the drives the stored directories name.
// Returns the profile, still open for ReadTitleSettings; the caller closes it
// with PrfCloseProfile. NULLHANDLE when it cannot be opened: every value then
// has its default.
HINI ReadStartupSettings(HAB hab, AppState& state);

// "Treetitlefont", "Filestitlefont", "Activetitlecolor" and
// "Passivetitlecolor"; start-up calls it only when the state "StatusBar2"
// was restored, and applies each font that is not empty.
void ReadTitleSettings(HINI hini, AppState& state);

// Normalises a stored "DSource" or "DDestination" in place. `count` is what
// the string read returned (bytes with the zero, 0 when missing). A trailing
// backslash goes when the value is longer than "X:\".
StoredDirectory NormaliseStoredDirectory(std::string& value, ULONG count);
