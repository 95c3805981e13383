// Accelerator table 1000 of the main window. Ctrl with a letter is a
// character entry per letter case, both with the same command; Alt with a
// digit is a character entry; everything else is a virtual key.
#include <os2.h>

#include <vector>

#include "pm/accel/accel_resource.h"
#include "program_resources.h"

namespace resources {
namespace {

void AddCtrlLetter(std::vector<ACCEL>& table, char upper, USHORT cmd) {
    const char lower = static_cast<char>(upper - 'A' + 'a');
    table.push_back({static_cast<USHORT>(AF_CHAR | AF_CONTROL), static_cast<USHORT>(lower), cmd});
    table.push_back({static_cast<USHORT>(AF_CHAR | AF_CONTROL), static_cast<USHORT>(upper), cmd});
}

void AddAltDigit(std::vector<ACCEL>& table, char digit, USHORT cmd) {
    table.push_back({static_cast<USHORT>(AF_CHAR | AF_ALT), static_cast<USHORT>(digit), cmd});
}

void AddKey(std::vector<ACCEL>& table, USHORT vkey, USHORT cmd, USHORT modifiers = 0) {
    table.push_back({static_cast<USHORT>(AF_VIRTUALKEY | modifiers), vkey, cmd});
}

std::vector<ACCEL> MainAccelerators() {
    std::vector<ACCEL> table;
    const struct {
        char digit;
        USHORT cmd;
    } userPrograms[] = {{'1', 4307}, {'2', 4308}, {'3', 4310}, {'4', 4311},
                        {'5', 4314}, {'6', 4315}, {'7', 4316}, {'8', 4317}};
    for (const auto& entry : userPrograms)
        AddAltDigit(table, entry.digit, entry.cmd);

    const struct {
        char letter;
        USHORT cmd;
    } ctrlLetters[] = {{'A', 4006}, {'B', 4605}, {'C', 4001}, {'D', 4003}, {'E', 4212}, {'F', 4213},
                       {'M', 4002}, {'P', 4011}, {'R', 4004}, {'S', 4604}, {'T', 4601}, {'V', 4205},
                       {'W', 4204}, {'X', 4203}, {'Y', 4201}, {'Z', 4202}};
    for (const auto& entry : ctrlLetters)
        AddCtrlLetter(table, entry.letter, entry.cmd);

    AddKey(table, VK_RIGHT, 4102, AF_CONTROL);
    AddKey(table, VK_LEFT, 4103, AF_CONTROL);
    AddKey(table, VK_UP, 4104, AF_CONTROL);
    AddKey(table, VK_DOWN, 4105, AF_CONTROL);

    AddKey(table, VK_F2, 4304);
    AddKey(table, VK_F2, 4306, AF_SHIFT);
    AddKey(table, VK_F3, 4305);
    AddKey(table, VK_F3, 4313, AF_SHIFT);
    AddKey(table, VK_F4, 4303);
    AddKey(table, VK_F5, 4008);
    AddKey(table, VK_F5, 4206, AF_SHIFT);
    AddKey(table, VK_F5, 4214, AF_CONTROL | AF_SHIFT);
    AddKey(table, VK_F6, 4007);
    AddKey(table, VK_F6, 4208, AF_SHIFT);
    AddKey(table, VK_F6, 4216, AF_CONTROL | AF_SHIFT);
    AddKey(table, VK_F7, 4602);
    AddKey(table, VK_F7, 4207, AF_SHIFT);
    AddKey(table, VK_F7, 4215, AF_CONTROL | AF_SHIFT);
    AddKey(table, VK_F8, 4603);
    AddKey(table, VK_F8, 4209, AF_SHIFT);
    AddKey(table, VK_F8, 4217, AF_CONTROL | AF_SHIFT);
    AddKey(table, VK_F9, 4301);
    AddKey(table, VK_F11, 4302);
    AddKey(table, VK_F11, 4309, AF_SHIFT);
    AddKey(table, VK_F11, 4312, AF_CONTROL);
    AddKey(table, VK_F12, 4401);
    AddKey(table, VK_F12, 4009, AF_SHIFT);
    AddKey(table, VK_F12, 4402, AF_CONTROL);
    return table;
}

}  // namespace

void RegisterMainAccelerators() {
    pm::RegisterAccelResource(NULLHANDLE, kMainWindowId, MainAccelerators());
}

}  // namespace resources
