/*
 * Ties each entry field on the paths, editor, archiver, user program and search pages to the
 * string it edits, and drives every such page through FieldPageProc. At WM_INITDLG a page limits
 * and fills only the fields it has. When a field loses the focus, its text is read back and
 * written into its setting at once. Leaving a user program's path or menu name also updates that
 * program's menu item. The table is built on first use and shared by all pages.
 */
#include "settings/field_pages.h"

#include <optional>
#include <string>
#include <vector>

#include "external/user_menu_item.h"
#include "resources/dialog_resources.h"
#include "settings/dialog_support.h"
#include "state/app_state.h"
#include "state/settings_values.h"

namespace {

// What the profile keeps of a path; the menu name fits the menu's column.
constexpr ULONG kPathLimit = kPathBufferSize - 1;
constexpr ULONG kMenuNameLimit = kMenuNameBufferSize - 1;

// One field and the setting it edits: a member of Settings, or a member of
// one user program (number 1 to 8).
struct FieldBinding {
    ULONG controlId;
    ULONG limit;
    std::string Settings::*setting = nullptr;
    // 0 selects `setting`; 1 to 8 selects `userField` of that user program, and `setting` then
    // stays null.
    ULONG userNumber = 0;
    std::string UserProgram::*userField = nullptr;

    // Resolves the string the field edits: userNumber 3 with userField &UserProgram::directory
    // gives settings.userPrograms[2].directory.
    std::string& Target(Settings& settings) const {
        return userNumber == 0 ? settings.*setting
                               : settings.userPrograms[userNumber - 1].*userField;
    }
    // Leaving these changes what the user program's menu item shows.
    bool ChangesMenuItem() const {
        // SetUserMenuItem takes only the menu name and whether the program path is empty, so
        // leaving the parameters or directory field needs no update.
        return userNumber != 0 &&
               (userField == &UserProgram::program || userField == &UserProgram::menuName);
    }
};

std::vector<FieldBinding> MakeBindings() {
    std::vector<FieldBinding> bindings = {
        {1401, kPathLimit, &Settings::defaultSource},
        {1402, kPathLimit, &Settings::defaultDestination},
        {1501, kPathLimit, &Settings::editorName},
        {1502, kPathLimit, &Settings::editorParameters},
        {1601, kPathLimit, &Settings::archiver},
        {1602, kPathLimit, &Settings::archiverParameters},
        {1603, kPathLimit, &Settings::unarchiver},
        {1604, kPathLimit, &Settings::unarchiverParameters},
        {2701, kPathLimit, &Settings::searchToolName},
        {2702, kPathLimit, &Settings::searchToolParameters},
    };
    // Four bindings per user program follow the ten fixed ones, 42 in all; the ids come from the
    // resource table, one row per program.
    for (ULONG number = 1; number <= kUserProgramCount; ++number) {
        const resources::UserPageIds& ids = resources::kUserPageIds[number - 1];
        bindings.push_back({ids.path, kPathLimit, nullptr, number, &UserProgram::program});
        bindings.push_back({ids.parameters, kPathLimit, nullptr, number, &UserProgram::parameters});
        bindings.push_back({ids.directory, kPathLimit, nullptr, number, &UserProgram::directory});
        bindings.push_back({ids.menuName, kMenuNameLimit, nullptr, number, &UserProgram::menuName});
    }
    return bindings;
}

const std::vector<FieldBinding>& Bindings() {
    // Built on the first call and kept for the rest of the run.
    static const std::vector<FieldBinding> bindings = MakeBindings();
    return bindings;
}

// A linear search over the table; a control id found in no binding gives nullopt, and OnFieldLeft
// then ignores the note.
std::optional<FieldBinding> BindingOf(ULONG controlId) {
    for (const FieldBinding& binding : Bindings()) {
        if (binding.controlId == controlId)
            return binding;
    }
    return std::nullopt;
}

// Control ids are unique across the pages, so a page fills the fields it has.
void OnInitPage(HWND hwnd, MPARAM createParams) {
    AppState& state = KeepState(hwnd, createParams);
    for (const FieldBinding& binding : Bindings()) {
        if (WinWindowFromID(hwnd, binding.controlId) == NULLHANDLE)
            continue;
        // The limit goes on before the text so that typing can never exceed what the setting
        // keeps.
        WinSendDlgItemMsg(hwnd, binding.controlId, EM_SETTEXTLIMIT, MPFROMSHORT(binding.limit),
                          MPVOID);
        WinSetDlgItemText(hwnd, binding.controlId, binding.Target(state.settings).c_str());
    }
}

void OnFieldLeft(HWND hwnd, ULONG controlId) {
    std::optional<FieldBinding> binding = BindingOf(controlId);
    if (!binding)
        return;
    AppState& state = StateOf(hwnd);
    // The setting is overwritten on every focus loss, also when the text is unchanged.
    binding->Target(state.settings) = DialogItemText(hwnd, controlId, binding->limit);
    if (binding->ChangesMenuItem()) {
        const UserProgram& user = state.settings.userPrograms[binding->userNumber - 1];
        SetUserMenuItem(state, binding->userNumber, user.menuName,
                        user.program.empty() ? UserProgramPath::kEmpty : UserProgramPath::kSet);
    }
}

}  // namespace

MRESULT EXPENTRY FieldPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            OnInitPage(hwnd, mp2);
            // FALSE leaves the focus to the system, as this procedure set none.
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            // The control id is the low word of mp1 and the notification code the high word.
            if (SHORT2FROMMP(mp1) == EN_KILLFOCUS)
                OnFieldLeft(hwnd, SHORT1FROMMP(mp1));
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
