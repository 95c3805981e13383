// Host keys to WM_CHAR fields: case with Ctrl and Alt, virtual keys, and the
// Shift+Tab press/release pair.
#include <gtest/gtest.h>

#include <QInputDevice>

#include "display/key_mapping.h"

namespace {

// The events come from a keyboard of the test's own: without an application,
// Qt would make and register a primary keyboard that it never frees.
const QInputDevice* TestKeyboard() {
    static QInputDevice keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
    return &keyboard;
}

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    USHORT character;
    USHORT virtualKey;
    USHORT flags;  // KC_ flags expected besides KC_SCANCODE
};
// Test listings and failures show the case by its name.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyMappingTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, PressMapsToCharacterVirtualKeyAndFlags) {
    const KeyCase& c = GetParam();
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, 30 + 8, 0, 0, QString::fromUtf8(c.text),
                    false, 1, TestKeyboard());
    display::KeyMapper mapper;
    pm::KeyInput input = mapper.Map(press);
    EXPECT_EQ(input.character, c.character);
    EXPECT_EQ(input.virtualKey, c.virtualKey);
    EXPECT_EQ(input.flags, c.flags | KC_SCANCODE);
    EXPECT_EQ(input.scanCode, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMappingTest,
    testing::Values(
        KeyCase{"PlainLetter", Qt::Key_X, Qt::NoModifier, "x", 'x', 0, KC_CHAR},
        KeyCase{"ShiftedLetter", Qt::Key_X, Qt::ShiftModifier, "X", 'X', 0, KC_CHAR | KC_SHIFT},
        KeyCase{"CtrlLetterIsLowerCase", Qt::Key_A, Qt::ControlModifier, "\x01", 'a', 0,
                KC_CHAR | KC_CTRL},
        KeyCase{"CtrlShiftLetterIsUpperCase", Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier,
                "\x01", 'A', 0, KC_CHAR | KC_CTRL | KC_SHIFT},
        KeyCase{"AltDigit", Qt::Key_1, Qt::AltModifier, "", '1', 0, KC_CHAR | KC_ALT},
        KeyCase{"FunctionKey", Qt::Key_F1, Qt::NoModifier, "", 0, VK_F1, KC_VIRTUALKEY},
        KeyCase{"SpaceIsBoth", Qt::Key_Space, Qt::NoModifier, " ", ' ', VK_SPACE,
                KC_CHAR | KC_VIRTUALKEY},
        KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 0, VK_NEWLINE, KC_VIRTUALKEY}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyMapping, ShiftTabReleasesAsTheBacktabItPressed) {
    display::KeyMapper mapper;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier, 23 + 8, 0, 0, "", false,
                    1, TestKeyboard());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::ShiftModifier, 23 + 8, 0, 0, "", false,
                      1, TestKeyboard());
    EXPECT_EQ(mapper.Map(press).virtualKey, VK_BACKTAB);
    pm::KeyInput up = mapper.Map(release);
    EXPECT_EQ(up.virtualKey, VK_BACKTAB);
    EXPECT_EQ(up.flags & KC_KEYUP, KC_KEYUP);
    EXPECT_EQ(up.character, 0);
}

}  // namespace
