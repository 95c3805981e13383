// Typed reads and writes of the settings profile's keys under "Brevanto.exe".
#pragma once

#include <os2.h>

#include <optional>
#include <string>

inline constexpr char kSettingsProfileName[] = "Brevanto.ini";
inline constexpr char kSettingsApplication[] = "Brevanto.exe";

// Buffer sizes of the string keys, terminating zero included.
inline constexpr ULONG kPathBufferSize = 261;
inline constexpr ULONG kTitleFontBufferSize = 50;
inline constexpr ULONG kMenuNameBufferSize = 14;

// Opens the settings profile in the start directory by its host path, so that
// a start directory under no drive never puts it in a drive's root.
HINI OpenSettingsProfile(const std::string& startHostDirectory);

struct StringRead {
    std::string text;
    ULONG count = 0;  // bytes copied with the zero; 0 for a missing key

    bool MissingOrEmpty() const { return count < 2; }
    bool Missing() const { return count == 0; }
};

// Reads as into a buffer of bufferSize bytes: cut to bufferSize - 1 bytes.
StringRead ReadSettingString(HINI hini, const char* key, ULONG bufferSize);
// A 4-byte little-endian number; none when missing or not 4 bytes long.
std::optional<ULONG> ReadSettingNumber(HINI hini, const char* key);

// A block of any length, read whole; none when missing.
std::optional<std::string> ReadSettingData(HINI hini, const char* key);

// Failures are not reported: the old value stays in the file.
void WriteSettingString(HINI hini, const char* key, const std::string& value);
void WriteSettingNumber(HINI hini, const char* key, ULONG value);
void WriteSettingData(HINI hini, const char* key, const std::string& bytes);
void RemoveSetting(HINI hini, const char* key);
