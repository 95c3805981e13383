#include "external/user_menu_item.h"

#include "app/app_state.h"
#include "app/settings_profile.h"
#include "mainwin/settings_effects_impl.h"

void SetUserMenuItem(AppState& state, ULONG number, std::string_view name, UserProgramPath path) {
    MainWindowSettingsEffects menus(state);
    SetUserMenuItem(menus, number, name, path == UserProgramPath::kSet);
}
