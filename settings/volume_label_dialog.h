// The volume label editor: a drive's label is read from the label cache and
// written to the drive at once.
#pragma once

struct AppState;

void EditVolumeLabel(AppState& state);
