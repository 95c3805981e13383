// The second half of the settings (loaded by the object-window thread), the
// built-in viewer table, and the save on close.
#pragma once

#include "app_state.h"
#include "settings_effects.h"

#include <os2.h>

#include <string>
#include <string_view>

inline constexpr char kWindowStateApplication[] = "Brevanto";
inline constexpr ULONG kDirectoryRefreshTimer = 22222;
inline constexpr ULONG kDriveRefreshTimer = 22223;

// Makes the start directory current, sets the menu marks that depend on the
// start-up values and the viewer page's first entry, reads the viewer table
// (writing the built-in one to a profile without it, migrating an older
// program column), the program settings with their menu items, the bookmarks
// and the refresh timers, then makes the source drive current again.
void LoadSettings(HAB hab, AppState& state, SettingsEffects& effects);

// Writes the built-in table to the profile (91 and 663 bytes) and makes it
// the table in memory; the source drive is current again afterwards.
void WriteDefaultViewers(HAB hab, AppState& state);

// Writes every key and window state, in their fixed order, after making the
// start drive and directory current; restores nothing. The caller first puts
// the current divider position and title fonts into state.settings.
void SaveSettings(HAB hab, const AppState& state, SettingsEffects& effects);

// Refresh seconds as the timer's milliseconds.
ULONG TimerPeriod(ULONG seconds);

// The menu item of user program 1 to 8: its id, and its text (the name padded
// with blanks to 16 characters, then "~N\tAlt+N").
USHORT UserProgramMenuId(ULONG number);
std::string UserProgramMenuText(ULONG number, std::string_view name);
// Writes that text into both menus and enables the item when the program has
// a path; the settings load and the settings notebook's edits both use it.
void SetUserMenuItem(SettingsEffects& effects, ULONG number, std::string_view name, bool enabled);
