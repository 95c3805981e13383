#include "startup_settings.h"

#include "state/settings_values.h"

namespace {

constexpr ULONG kFiltersAlwaysShown = 0x31;  // read-only, directories, archived
constexpr ULONG kFiltersWhenMissing = 0x37;  // everything shown

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

ULONG DriveNumberOfLetter(char letter) {
    return static_cast<ULONG>(letter > 0x60 ? letter - 0x60 : letter - 0x40);
}

// A stored directory moves the drive it names; one without a drive keeps it.
void TakeStoredDrive(const StoredDirectory& stored, ULONG& drive) {
    if (stored.drive != 0)
        drive = stored.drive;
}

}  // namespace

StoredDirectory NormaliseStoredDirectory(std::string& value, ULONG count) {
    if (count < 2)
        return {};
    if (value.size() < 2 || value[1] != ':')
        return StoredDirectory{true, 0, value};
    // "1:\X" names no drive A: to Z:; it is dropped like a drive that is not ready.
    if (!IsAsciiLetter(value[0]))
        return {};
    if (count > 4 && value.back() == '\\')
        value.pop_back();
    bool isRoot = value.size() == 3 && value[2] == '\\';
    return StoredDirectory{true, DriveNumberOfLetter(value[0]), isRoot ? "" : value.substr(2)};
}

HINI ReadStartupSettings(HAB, AppState& state) {
    HINI hini = OpenSettingsProfile(state.startHostDirectory);
    Settings& settings = state.settings;

    StringRead source = ReadSettingString(hini, "DSource", kPathBufferSize);
    StringRead destination = ReadSettingString(hini, "DDestination", kPathBufferSize);
    auto filters = ReadSettingNumber(hini, "Filters");
    settings.filters = filters ? *filters | kFiltersAlwaysShown : kFiltersWhenMissing;
    settings.view = ReadSettingNumber(hini, "View").value_or(2);
    settings.sort = ReadSettingNumber(hini, "Sort").value_or(1);
    settings.toolBarPos = ReadSettingNumber(hini, "ToolBarPos").value_or(0);
    settings.dividerPos = ReadSettingNumber(hini, "DividerPos").value_or(0);

    state.sourceDrive = state.startDrive;
    state.destinationDrive = state.startDrive;
    settings.defaultSource = source.text;
    state.storedSource = NormaliseStoredDirectory(settings.defaultSource, source.count);
    TakeStoredDrive(state.storedSource, state.sourceDrive);
    settings.defaultDestination = destination.text;
    state.storedDestination =
        NormaliseStoredDirectory(settings.defaultDestination, destination.count);
    TakeStoredDrive(state.storedDestination, state.destinationDrive);
    return hini;
}

void ReadTitleSettings(HINI hini, AppState& state) {
    Settings& settings = state.settings;
    settings.treeTitleFont = ReadSettingString(hini, "Treetitlefont", kTitleFontBufferSize).text;
    settings.filesTitleFont = ReadSettingString(hini, "Filestitlefont", kTitleFontBufferSize).text;
    settings.activeTitleColor =
        ReadSettingNumber(hini, "Activetitlecolor").value_or(settings.activeTitleColor);
    settings.passiveTitleColor =
        ReadSettingNumber(hini, "Passivetitlecolor").value_or(settings.passiveTitleColor);
}
