// The settings notebook: a modal dialog whose pages edit the settings in
// memory as the user leaves each field; the profile gets them at close.
#pragma once

struct AppState;

// Runs until Done, Esc or close.
void OpenSettingsNotebook(AppState& state);
