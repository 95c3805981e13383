// The menu item of one user program, in the menu bar and in its pop-up copy.
#pragma once

#include <os2.h>

#include <string_view>

struct AppState;

enum class UserProgramPath { kSet, kEmpty };

// User program `number` (1 to 8): the item shows the menu name padded to 16
// characters and "~N\tAlt+N"; it is enabled only while the program has a path.
void SetUserMenuItem(AppState& state, ULONG number, std::string_view name, UserProgramPath path);
