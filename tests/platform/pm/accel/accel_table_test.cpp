// Accelerator matching on the keys a user really presses.
#include "pm/accel/accel_table.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

constexpr USHORT kCtrlChar = AF_CHAR | AF_CONTROL;
constexpr USHORT kAltChar = AF_CHAR | AF_ALT;

// A table in the shape the program uses: Ctrl with both letter cases, Alt with
// digits, function keys with Shift and Ctrl+Shift.
const std::vector<ACCEL> kTable = {
    {kCtrlChar, 'c', 4001},
    {kCtrlChar, 'C', 4001},
    {kAltChar, '1', 4307},
    {AF_VIRTUALKEY, VK_F5, 4008},
    {AF_VIRTUALKEY | AF_SHIFT, VK_F5, 4206},
    {AF_VIRTUALKEY | AF_SHIFT | AF_CONTROL, VK_F5, 4214},
    {AF_VIRTUALKEY | AF_CONTROL, VK_RIGHT, 4102},
    {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F4, SC_CLOSE},
    {AF_VIRTUALKEY | AF_SHIFT, VK_SPACE, 271},
    {AF_VIRTUALKEY, VK_SPACE, 265},
    {kCtrlChar, 'q', 267},
    {AF_SCANCODE, 0x3B, 9000},
    {AF_CHAR | AF_HELP, '?', 9001},
};

KeyStroke Char(USHORT flags, USHORT ch) {
    return {static_cast<USHORT>(KC_CHAR | flags), 0, ch, 0};
}
KeyStroke Virtual(USHORT flags, USHORT vk, USHORT ch = 0) {
    return {static_cast<USHORT>(KC_VIRTUALKEY | flags), 0, ch, vk};
}

TEST(AccelTable, MatchesWhatTheTableSays) {
    struct Case {
        const char* name;
        KeyStroke key;
        std::optional<AccelMatch> expected;
    } cases[] = {
        {"Ctrl+c", Char(KC_CTRL, 'c'), AccelMatch{WM_COMMAND, 4001}},
        {"Ctrl+Shift+C", Char(KC_CTRL | KC_SHIFT, 'C'), AccelMatch{WM_COMMAND, 4001}},
        {"Ctrl+C as control character", Char(KC_CTRL, 3), AccelMatch{WM_COMMAND, 4001}},
        {"Ctrl+Q with caps lock, one case in the table", Char(KC_CTRL, 'Q'),
         AccelMatch{WM_COMMAND, 267}},
        {"Ctrl+Alt+c is not Ctrl+c", Char(KC_CTRL | KC_ALT, 'c'), std::nullopt},
        {"plain c", Char(0, 'c'), std::nullopt},
        {"Alt+1 without KC_CHAR", KeyStroke{KC_ALT | KC_SCANCODE, 2, '1', 0},
         AccelMatch{WM_COMMAND, 4307}},
        {"Alt+2 is not in the table", Char(KC_ALT, '2'), std::nullopt},
        {"F5", Virtual(0, VK_F5), AccelMatch{WM_COMMAND, 4008}},
        {"Shift+F5", Virtual(KC_SHIFT, VK_F5), AccelMatch{WM_COMMAND, 4206}},
        {"Ctrl+Shift+F5", Virtual(KC_SHIFT | KC_CTRL, VK_F5), AccelMatch{WM_COMMAND, 4214}},
        {"Ctrl+F5 is no entry", Virtual(KC_CTRL, VK_F5), std::nullopt},
        {"Ctrl+Right", Virtual(KC_CTRL, VK_RIGHT), AccelMatch{WM_COMMAND, 4102}},
        {"Right", Virtual(0, VK_RIGHT), std::nullopt},
        {"Alt+F4 system command", Virtual(KC_ALT, VK_F4), AccelMatch{WM_SYSCOMMAND, SC_CLOSE}},
        {"Space carries a character too", Virtual(KC_CHAR, VK_SPACE, ' '),
         AccelMatch{WM_COMMAND, 265}},
        {"Shift+Space", Virtual(KC_CHAR | KC_SHIFT, VK_SPACE, ' '), AccelMatch{WM_COMMAND, 271}},
        {"scan code", KeyStroke{KC_SCANCODE, 0x3B, 0, 0}, AccelMatch{WM_COMMAND, 9000}},
        {"help entry", Char(KC_SHIFT, '?'), AccelMatch{WM_HELP, 9001}},
        {"release of Ctrl+c", Char(KC_CTRL | KC_KEYUP, 'c'), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchAccelerator(kTable, c.key), c.expected) << c.name;
    }
}

TEST(AccelTable, ExactCaseWinsOverFoldedCase) {
    const std::vector<ACCEL> table = {{kCtrlChar, 'a', 1}, {kCtrlChar, 'A', 2}};
    EXPECT_EQ(MatchAccelerator(table, Char(KC_CTRL | KC_SHIFT, 'A')), (AccelMatch{WM_COMMAND, 2}));
    EXPECT_EQ(MatchAccelerator(table, Char(KC_CTRL, 'a')), (AccelMatch{WM_COMMAND, 1}));
}

TEST(AccelTable, UnpacksTheCharMessage) {
    KeyStroke key = KeyStroke::FromCharMessage(MPFROMSH2CH(KC_VIRTUALKEY | KC_CTRL, 1, 0x4D),
                                               MPFROM2SHORT(0, VK_RIGHT));
    EXPECT_EQ(key.flags, KC_VIRTUALKEY | KC_CTRL);
    EXPECT_EQ(key.scanCode, 0x4D);
    EXPECT_EQ(key.virtualKey, VK_RIGHT);
    EXPECT_EQ(MatchAccelerator(kTable, key), (AccelMatch{WM_COMMAND, 4102}));
}

}  // namespace
}  // namespace pm
