/*
 * Loads and saves the settings profile through the settings_values helpers, and reports menu,
 * timer and window-position changes to a SettingsEffects instead of touching windows. Load and
 * save both make the start directory current, open the profile by its host path, work key by key
 * and close it. Load and WriteDefaultViewers then make the source drive current again; save does
 * not. Every helper copes with a profile that failed to open: reads give defaults and writes are
 * dropped.
 */
#include "settings_profile.h"

#include "settings_values.h"
#include "start_directory.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace {

// The menu ids of user programs 1 to 8, indexed by number - 1; the ids are not consecutive.
constexpr std::array<USHORT, kUserProgramCount> kUserProgramMenuIds = {4307, 4308, 4310, 4311,
                                                                       4314, 4315, 4316, 4317};
constexpr USHORT kMenuShowSystemFiles = 4210;
constexpr USHORT kMenuShowHiddenFiles = 4211;
constexpr USHORT kMenuToolBar = 4402;
// These are bits of settings.filters and settings.toolBarPos that ApplyStartupMenuMarks tests.
constexpr ULONG kFilterHidden = 0x02;
constexpr ULONG kFilterSystem = 0x04;
constexpr ULONG kToolBarHidden = 0x02;
constexpr ULONG kMenuTextWidth = 16;
constexpr char kUnnamedUserProgram[] = "User Prog";

std::string NumberedKey(const char* prefix, ULONG number, const char* suffix) {
    // NumberedKey("User", 3, "Prog") gives "User3Prog"; with an empty suffix, NumberedKey("Dir",
    // 1, "") gives "Dir1".
    return prefix + std::to_string(number) + suffix;
}

// A program setting that falls back to its default when missing or empty.
std::string ReadProgramName(HINI hini, const char* key, const char* defaultName) {
    StringRead read = ReadSettingString(hini, key, kPathBufferSize);
    // A stored empty name (count 1) and a missing key (count 0) both fall back, so the name read
    // is never empty.
    return read.MissingOrEmpty() ? defaultName : read.text;
}

// Parameters fall back only when missing: a stored empty value stays empty.
std::string ReadParameters(HINI hini, const char* key, const char* defaultParameters) {
    StringRead read = ReadSettingString(hini, key, kPathBufferSize);
    return read.Missing() ? defaultParameters : read.text;
}

std::string ReadPath(HINI hini, const char* key) {
    // There is no default here: a missing key and an empty value both read as an empty string.
    return ReadSettingString(hini, key, kPathBufferSize).text;
}

void ApplyStartupMenuMarks(const Settings& settings, SettingsEffects& effects) {
    effects.SetViewerPageEntry(0);
    // A filter bit that is clear hides that kind of file, while the tool-bar bit hides the bar
    // when set, hence the opposite tests.
    if ((settings.filters & kFilterHidden) == 0)
        effects.UncheckMenuItem(kMenuShowHiddenFiles);
    if ((settings.filters & kFilterSystem) == 0)
        effects.UncheckMenuItem(kMenuShowSystemFiles);
    if ((settings.toolBarPos & kToolBarHidden) != 0)
        effects.UncheckMenuItem(kMenuToolBar);
}

void LoadViewerTable(HAB hab, HINI hini, AppState& state) {
    auto extensions = ReadSettingData(hini, "ViewerType");
    // A missing or empty extension column means there is no stored table, so the built-in one is
    // written and used and no program column is read.
    if (!extensions || extensions->empty()) {
        WriteDefaultViewers(hab, state);
        return;
    }
    std::string programs;
    if (auto oldPrograms = ReadSettingData(hini, "ViewerName")) {
        // Older layout: the new column reaches the profile at the next save.
        programs = ViewerTable::MigrateOldProgramColumn(*oldPrograms);
        // The old key is removed once migrated, so later loads take the "Viewers" branch.
        RemoveSetting(hini, "ViewerName");
    } else {
        // A missing program column gives an empty one, which FromStored pads with zeros to one
        // empty program per extension.
        programs = ReadSettingData(hini, "Viewers").value_or("");
    }
    state.settings.viewers = ViewerTable::FromStored(*extensions, programs);
}

void LoadProgramSettings(HINI hini, Settings& settings) {
    settings.editorName = ReadProgramName(hini, "EdName", "EPM.EXE");
    settings.editorParameters = ReadPath(hini, "EdParms");
    settings.searchToolName = ReadProgramName(hini, "SearchToolName", "PMSeek.EXE");
    settings.searchToolParameters = ReadPath(hini, "STParms");
    settings.archiver = ReadProgramName(hini, "Archiver", "ZIP.EXE");
    // Archiver parameters fall back only when the key is missing; editor and search-tool
    // parameters have no default at all.
    settings.archiverParameters = ReadParameters(hini, "ArchiverParms", "-j8");
    settings.unarchiver = ReadProgramName(hini, "UnArchiver", "UNZIP.EXE");
    settings.unarchiverParameters = ReadParameters(hini, "UnArchiverParms", "-j");
}

void LoadUserPrograms(HINI hini, Settings& settings, SettingsEffects& effects) {
    for (ULONG number = 1; number <= kUserProgramCount; ++number) {
        UserProgram& user = settings.userPrograms[number - 1];
        user.program = ReadPath(hini, NumberedKey("User", number, "Prog").c_str());
        user.parameters = ReadPath(hini, NumberedKey("User", number, "Parms").c_str());
        user.directory = ReadPath(hini, NumberedKey("User", number, "Dir").c_str());
        // The name buffer holds 14 bytes, so a longer stored name is cut to 13 characters.
        user.menuName = ReadSettingString(hini, NumberedKey("User", number, "Name").c_str(),
                                          kMenuNameBufferSize)
                            .text;
        // A slot without a program path shows the placeholder name and a disabled item, whatever
        // name was stored.
        if (user.program.empty())
            user.menuName = kUnnamedUserProgram;

        SetUserMenuItem(effects, number, user.menuName, !user.program.empty());
    }
}

void LoadBookmarks(HINI hini, AppState& state) {
    for (ULONG number = 1; number <= kBookmarkCount; ++number) {
        StringRead read =
            ReadSettingString(hini, NumberedKey("Dir", number, "").c_str(), kPathBufferSize);
        // Only the first bookmark falls back, to the current source path, when it is missing or
        // empty; the others stay empty.
        bool useSource = number == 1 && read.MissingOrEmpty();
        state.settings.bookmarks[number - 1] = useSource ? state.sourcePath : read.text;
    }
}

void LoadRefreshTimers(HINI hini, Settings& settings, SettingsEffects& effects) {
    settings.dirRefresh = ReadSettingNumber(hini, "DirRefresh").value_or(0);
    settings.driveRefresh = ReadSettingNumber(hini, "DriveRefresh").value_or(0);
    // A zero interval starts no timer; the seconds become milliseconds through TimerPeriod, e.g.
    // 30 gives 30000.
    if (settings.dirRefresh != 0)
        effects.StartTimer(kDirectoryRefreshTimer, TimerPeriod(settings.dirRefresh));
    if (settings.driveRefresh != 0)
        effects.StartTimer(kDriveRefreshTimer, TimerPeriod(settings.driveRefresh));
}

// Keys written by the save, each group in its order in the profile.
struct StringKey {
    const char* key;
    std::string Settings::*value;
};
struct NumberKey {
    const char* key;
    ULONG Settings::*value;
};

constexpr StringKey kProgramStringKeys[] = {
    {"DSource", &Settings::defaultSource},
    {"DDestination", &Settings::defaultDestination},
    {"EdName", &Settings::editorName},
    {"EdParms", &Settings::editorParameters},
    {"Archiver", &Settings::archiver},
    {"ArchiverParms", &Settings::archiverParameters},
    {"UnArchiver", &Settings::unarchiver},
    {"UnArchiverParms", &Settings::unarchiverParameters},
    {"SearchToolName", &Settings::searchToolName},
    {"STParms", &Settings::searchToolParameters},
};
constexpr NumberKey kViewNumberKeys[] = {
    {"Filters", &Settings::filters},
    {"View", &Settings::view},
    {"Sort", &Settings::sort},
    {"ToolBarPos", &Settings::toolBarPos},
    {"DividerPos", &Settings::dividerPos},
};
constexpr StringKey kTitleFontKeys[] = {
    {"Treetitlefont", &Settings::treeTitleFont},
    {"Filestitlefont", &Settings::filesTitleFont},
};
constexpr NumberKey kTitleColourAndRefreshKeys[] = {
    {"Passivetitlecolor", &Settings::passiveTitleColor},
    {"Activetitlecolor", &Settings::activeTitleColor},
    {"DirRefresh", &Settings::dirRefresh},
    {"DriveRefresh", &Settings::driveRefresh},
};

void WriteStrings(HINI hini, const Settings& settings, std::span<const StringKey> keys) {
    for (const auto& key : keys)
        WriteSettingString(hini, key.key, settings.*key.value);
}

void WriteNumbers(HINI hini, const Settings& settings, std::span<const NumberKey> keys) {
    for (const auto& key : keys)
        WriteSettingNumber(hini, key.key, settings.*key.value);
}

void SaveUserProgramsAndBookmarks(HINI hini, const Settings& settings) {
    for (ULONG number = 1; number <= kUserProgramCount; ++number) {
        const UserProgram& user = settings.userPrograms[number - 1];
        WriteSettingString(hini, NumberedKey("User", number, "Prog").c_str(), user.program);
        WriteSettingString(hini, NumberedKey("User", number, "Parms").c_str(), user.parameters);
        WriteSettingString(hini, NumberedKey("User", number, "Dir").c_str(), user.directory);
        WriteSettingString(hini, NumberedKey("User", number, "Name").c_str(), user.menuName);
    }
    for (ULONG number = 1; number <= kBookmarkCount; ++number) {
        WriteSettingString(hini, NumberedKey("Dir", number, "").c_str(),
                           settings.bookmarks[number - 1]);
    }
}

void StoreWindowStates(const AppState& state, SettingsEffects& effects) {
    // A second running instance stores its frame position under its own key, so the two instances
    // keep separate positions.
    effects.StoreWindowState(state.secondInstance ? "AltPosition" : "Position");
    for (const char* key :
         {"Directories", "Files", "StatusBar1", "StatusBar2", "Toolbar", "Drivebar"})
        effects.StoreWindowState(key);
}

}  // namespace

// A period too long for the timer waits as long as it can rather than
// wrapping round to a short one.
ULONG TimerPeriod(ULONG seconds) {
    constexpr ULONGLONG kLongest = std::numeric_limits<ULONG>::max();
    // The product is formed in 64 bits, so 5000000 seconds (5000000000 ms) is held at 4294967295.
    return static_cast<ULONG>(std::min<ULONGLONG>(ULONGLONG{seconds} * 1000, kLongest));
}

USHORT UserProgramMenuId(ULONG number) {
    // at() throws std::out_of_range for a number above 8, and for 0 too, since 0 - 1 wraps to a
    // huge index.
    return kUserProgramMenuIds.at(number - 1);
}

std::string UserProgramMenuText(ULONG number, std::string_view name) {
    std::string text(name);
    // E.g. number 3 and "Backup" give "Backup", ten blanks, then "~3\tAlt+3"; the tilde makes the
    // digit the mnemonic. A name of 16 or more characters is kept whole.
    if (text.size() < kMenuTextWidth)
        text.resize(kMenuTextWidth, ' ');
    std::string digit = std::to_string(number);
    return text + "~" + digit + "\tAlt+" + digit;
}

void WriteDefaultViewers(HAB, AppState& state) {
    // The profile lives in the start directory, so that directory is made current first;
    // afterwards only the drive is switched back, not a directory.
    MakeStartDirectoryCurrent(state);
    HINI hini = OpenSettingsProfile(state.startHostDirectory);
    WriteSettingData(hini, "ViewerType", ViewerTable::DefaultExtensionColumn());
    WriteSettingData(hini, "Viewers", ViewerTable::DefaultProgramColumn());
    if (hini != NULLHANDLE)
        PrfCloseProfile(hini);
    state.settings.viewers = ViewerTable::Defaults();
    DosSetDefaultDisk(state.sourceDrive);
}

void LoadSettings(HAB hab, AppState& state, SettingsEffects& effects) {
    MakeStartDirectoryCurrent(state);
    // The menu marks are set before the profile is opened, since they depend only on start-up
    // values already in state.settings.
    ApplyStartupMenuMarks(state.settings, effects);
    HINI hini = OpenSettingsProfile(state.startHostDirectory);
    // If this falls back to WriteDefaultViewers, that opens and closes the profile a second time
    // and makes the source drive current before the reads below, which go through this handle.
    LoadViewerTable(hab, hini, state);
    LoadProgramSettings(hini, state.settings);
    LoadUserPrograms(hini, state.settings, effects);
    LoadBookmarks(hini, state);
    LoadRefreshTimers(hini, state.settings, effects);
    if (hini != NULLHANDLE)
        PrfCloseProfile(hini);
    DosSetDefaultDisk(state.sourceDrive);
}

void SaveSettings(HAB, const AppState& state, SettingsEffects& effects) {
    MakeStartDirectoryCurrent(state);
    const Settings& settings = state.settings;
    HINI hini = OpenSettingsProfile(state.startHostDirectory);
    WriteSettingData(hini, "Viewers", settings.viewers.ProgramColumnForSave());
    WriteSettingData(hini, "ViewerType", settings.viewers.ExtensionColumnForSave());
    WriteStrings(hini, settings, kProgramStringKeys);
    SaveUserProgramsAndBookmarks(hini, settings);
    WriteNumbers(hini, settings, kViewNumberKeys);
    // The window states are stored between the key groups to keep the fixed order of the save.
    StoreWindowStates(state, effects);
    WriteStrings(hini, settings, kTitleFontKeys);
    WriteNumbers(hini, settings, kTitleColourAndRefreshKeys);
    if (hini != NULLHANDLE)
        PrfCloseProfile(hini);
}

void SetUserMenuItem(SettingsEffects& effects, ULONG number, std::string_view name, bool enabled) {
    // A number outside 1 to 8 throws here, before either effect is called.
    USHORT itemId = UserProgramMenuId(number);
    effects.SetMenuItemText(itemId, UserProgramMenuText(number, name));
    effects.SetMenuItemState(itemId, enabled ? MenuItemState::Enabled : MenuItemState::Disabled);
}
