/*
 * Builds the menu-settings helper from the app state and turns the path enum into the flag it
 * takes.
 */
#include "external/user_menu_item.h"

#include "panels/settings_effects_impl.h"
#include "state/app_state.h"
#include "state/settings_profile.h"

void SetUserMenuItem(AppState& state, ULONG number, std::string_view name, UserProgramPath path) {
    MainWindowSettingsEffects menus(state);
    SetUserMenuItem(menus, number, name, path == UserProgramPath::kSet);
}
