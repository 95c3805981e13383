// The main window's menu and accelerator table as the user meets them: the
// keys reach the right commands and the menu starts with the right marks.
#include <gtest/gtest.h>
#include <os2.h>

#include "pm/accel/accel_resource.h"
#include "pm/accel/accel_table.h"
#include "pm/menu/menu_model.h"
#include "resources/program_resources.h"

namespace {

struct KeyCase {
    const char* name;
    USHORT flags;
    USHORT character;
    USHORT virtualKey;
    USHORT expectedCommand;
};
// Test listings and failures show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class MainAccelerators : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MainAccelerators, KeyRunsItsCommand) {
    resources::RegisterMainAccelerators();
    const auto table = pm::FindAccelResource(NULLHANDLE, resources::kMainWindowId);
    ASSERT_TRUE(table.has_value());
    const KeyCase& key = GetParam();
    pm::KeyStroke stroke;
    stroke.flags = key.flags;
    stroke.character = key.character;
    stroke.virtualKey = key.virtualKey;
    const auto match = pm::MatchAccelerator(*table, stroke);
    ASSERT_TRUE(match.has_value()) << key.name;
    EXPECT_EQ(match->msg, WM_COMMAND) << key.name;
    EXPECT_EQ(match->cmd, key.expectedCommand) << key.name;
}

constexpr USHORT kCtrlChar = KC_CHAR | KC_CTRL;
constexpr USHORT kAltChar = KC_CHAR | KC_ALT;
constexpr USHORT kVirtual = KC_VIRTUALKEY;

INSTANTIATE_TEST_SUITE_P(
    Keys, MainAccelerators,
    ::testing::Values(KeyCase{"Ctrl+c", kCtrlChar, 'c', 0, 4001},
                      KeyCase{"Ctrl+C", kCtrlChar, 'C', 0, 4001},
                      KeyCase{"Ctrl+z", kCtrlChar, 'z', 0, 4202},
                      KeyCase{"Alt+1", kAltChar, '1', 0, 4307},
                      KeyCase{"Alt+8", kAltChar, '8', 0, 4317},
                      // The menu hints name the opposite arrows; the keys win.
                      KeyCase{"Ctrl+Right", kVirtual | KC_CTRL, 0, VK_RIGHT, 4102},
                      KeyCase{"Ctrl+Left", kVirtual | KC_CTRL, 0, VK_LEFT, 4103},
                      KeyCase{"F2", kVirtual, 0, VK_F2, 4304},
                      KeyCase{"Shift+F2", kVirtual | KC_SHIFT, 0, VK_F2, 4306},
                      KeyCase{"Ctrl+Shift+F5", kVirtual | KC_CTRL | KC_SHIFT, 0, VK_F5, 4214},
                      KeyCase{"Ctrl+F12", kVirtual | KC_CTRL, 0, VK_F12, 4402},
                      KeyCase{"Shift+F12", kVirtual | KC_SHIFT, 0, VK_F12, 4009}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(MainMenu, StartsWithTheTemplateMarksAndAQuitSystemCommand) {
    resources::RegisterMainMenu();
    const auto* menu = pm::FindMenuResource(NULLHANDLE, resources::kMainWindowId);
    ASSERT_NE(menu, nullptr);
    const pm::MenuModel model(menu->items);
    for (USHORT id : {4201, 4202, 4206, 4210, 4211, 4402})
        EXPECT_EQ(model.QueryAttribute(id, pm::SearchScope::kIncludeSubmenus, MIA_CHECKED),
                  MIA_CHECKED)
            << id;
    for (USHORT id : {4203, 4204, 4205, 4214, 4212, 4307})
        EXPECT_EQ(model.QueryAttribute(id, pm::SearchScope::kIncludeSubmenus, MIA_CHECKED), 0)
            << id;
    const pm::MenuEntry* quit = model.Find(SC_CLOSE, pm::SearchScope::kIncludeSubmenus);
    ASSERT_NE(quit, nullptr);
    EXPECT_NE(quit->style & MIS_SYSCOMMAND, 0);
    EXPECT_EQ(quit->text, "~Quit\tAlt+F4");
}

}  // namespace
