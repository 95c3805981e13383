/*
 * Wraps the profile calls for the settings application's keys: strings, 4-byte numbers and raw
 * blocks. Each call goes through a handle that the caller opens with OpenSettingsProfile and
 * closes itself. Every function tests for NULLHANDLE first, so an unopened profile reads as
 * missing and drops writes.
 */
#include "settings_values.h"

#include <array>
#include <vector>

#include "prf/host_profile.h"

HINI OpenSettingsProfile(const std::string& startHostDirectory) {
    return os2prf::OpenProfileInHostDirectory(startHostDirectory, kSettingsProfileName);
}

// A profile that could not be opened reads as empty and takes no writes;
// NULLHANDLE would otherwise reach the user profile.

StringRead ReadSettingString(HINI hini, const char* key, ULONG bufferSize) {
    if (hini == NULLHANDLE)
        return {};
    std::vector<char> buffer(bufferSize);
    ULONG count =
        PrfQueryProfileString(hini, kSettingsApplication, key, nullptr, buffer.data(), bufferSize);
    // count includes the zero byte, so an empty stored string gives 1 and a missing one, with no
    // default passed, gives 0. The text stops at the first zero.
    return StringRead{buffer.data(), count};
}

std::optional<ULONG> ReadSettingNumber(HINI hini, const char* key) {
    if (hini == NULLHANDLE)
        return std::nullopt;
    std::array<BYTE, 4> bytes{};
    ULONG length = bytes.size();
    // A value of another length is damage, not a number: it gives the default.
    if (!PrfQueryProfileData(hini, kSettingsApplication, key, bytes.data(), &length) ||
        length != bytes.size())
        return std::nullopt;
    // The bytes are assembled low byte first, so 0x2C, 0x01, 0, 0 read as 300 whatever the host's
    // byte order.
    return static_cast<ULONG>(bytes[0]) | static_cast<ULONG>(bytes[1]) << 8 |
           static_cast<ULONG>(bytes[2]) << 16 | static_cast<ULONG>(bytes[3]) << 24;
}

std::optional<std::string> ReadSettingData(HINI hini, const char* key) {
    ULONG size = 0;
    // The size query tells a missing key (no value) from an empty one, which reads as an empty
    // string without a data query.
    if (hini == NULLHANDLE || !PrfQueryProfileSize(hini, kSettingsApplication, key, &size))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (size > 0 && !PrfQueryProfileData(hini, kSettingsApplication, key, bytes.data(), &size))
        return std::nullopt;
    // This trims the block to the length the data query actually returned.
    bytes.resize(size);
    return bytes;
}

void WriteSettingString(HINI hini, const char* key, const std::string& value) {
    if (hini == NULLHANDLE)
        return;
    PrfWriteProfileString(hini, kSettingsApplication, key, value.c_str());
}

void WriteSettingNumber(HINI hini, const char* key, ULONG value) {
    if (hini == NULLHANDLE)
        return;
    const std::array<BYTE, 4> bytes = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                                       static_cast<BYTE>(value >> 16),
                                       static_cast<BYTE>(value >> 24)};
    PrfWriteProfileData(hini, kSettingsApplication, key, bytes.data(), bytes.size());
}

void WriteSettingData(HINI hini, const char* key, const std::string& bytes) {
    if (hini == NULLHANDLE)
        return;
    PrfWriteProfileData(hini, kSettingsApplication, key, bytes.data(),
                        static_cast<ULONG>(bytes.size()));
}

void RemoveSetting(HINI hini, const char* key) {
    if (hini == NULLHANDLE)
        return;
    // A null data pointer with a zero length deletes the key.
    PrfWriteProfileData(hini, kSettingsApplication, key, nullptr, 0);
}
