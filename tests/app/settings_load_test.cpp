// The settings load: viewer table and its migration, program settings with
// their menu items, bookmarks, timers and the menu marks of start-up values.
#include "settings_fixture.h"
#include "state/settings_profile.h"

namespace {

class SettingsLoad : public SettingsFixture {
  protected:
    // Loads into the fixture's state_ through effects_, so the shared log collects the menu, timer
    // and mark effects.
    void Load() { LoadSettings(0, state_, effects_); }
};

std::string ExtensionEntry(const std::string& text) {
    std::string entry = text + '\0';
    entry.resize(7, ' ');
    return entry;
}

// One 13-byte, NUL-padded entry of the older program column. "TWELVE_CHARS" plus its NUL fills it
// exactly.
std::string OldProgramEntry(const std::string& text) {
    std::string entry = text + '\0';
    entry.resize(13, '\0');
    return entry;
}

TEST_F(SettingsLoad, FirstStartWritesTheDefaultTableAndTheFirstCloseAddsTheTailBytes) {
    Load();
    // The default table's sizes: 91 bytes is 13 entries of 7, and 663 is 13 entries of 51. Each
    // close then adds one tail byte, giving 92 and 664.
    EXPECT_EQ(GetData("ViewerType"), ViewerTable::DefaultExtensionColumn());
    EXPECT_EQ(GetData("ViewerType")->size(), 91u);
    EXPECT_EQ(GetData("Viewers")->size(), 663u);
    EXPECT_EQ(state_.settings.viewers.extensionColumnSize(), 91u);
    EXPECT_EQ(state_.settings.viewers.count(), 13u);

    SaveSettings(0, state_, effects_);
    EXPECT_EQ(GetData("ViewerType")->size(), 92u);
    EXPECT_EQ(GetData("Viewers")->size(), 664u);

    // A copy of the saved state, so the second load and save start from what the first close
    // wrote.
    AppState next = state_;
    LoadSettings(0, next, effects_);
    EXPECT_EQ(next.settings.viewers.count(), 13u);
    EXPECT_EQ(next.settings.viewers.Program(11), "VIEW.EXE");
    SaveSettings(0, next, effects_);
    EXPECT_EQ(GetData("ViewerType")->size(), 92u) << "the size is stable from the first close on";
    EXPECT_EQ(GetData("Viewers")->size(), 664u);
}

TEST_F(SettingsLoad, TheOlderLayoutIsMigratedAndItsKeyRemoved) {
    // Older layout: program names under ViewerName in 13-byte entries. The load moves them to
    // Viewers and deletes the old key.
    PutData("ViewerType", ExtensionEntry("<none>") + ExtensionEntry("TXT") + ExtensionEntry("BMP"));
    PutData("ViewerName",
            OldProgramEntry("E.EXE") + OldProgramEntry("TWELVE_CHARS") + OldProgramEntry("IB.EXE"));
    Load();
    EXPECT_EQ(GetData("ViewerName"), std::nullopt);
    EXPECT_EQ(state_.settings.viewers.Program(1), "TWELVE_CHARS");

    SaveSettings(0, state_, effects_);
    std::string viewers = *GetData("Viewers");
    // Three 51-byte entries plus the tail byte. Entry 1 starts at offset 51 and entry 2 at offset
    // 102, each name at the start of its slot.
    ASSERT_EQ(viewers.size(), 3u * 51 + 1);
    EXPECT_EQ(viewers.substr(51, 13), OldProgramEntry("TWELVE_CHARS"));
    EXPECT_EQ(viewers.substr(102, 7), std::string("IB.EXE\0", 7));
}

TEST_F(SettingsLoad, WithoutAProgramColumnEveryNameIsEmpty) {
    PutData("ViewerType", ExtensionEntry("<none>") + ExtensionEntry("TXT"));
    Load();
    EXPECT_EQ(state_.settings.viewers.count(), 2u);
    EXPECT_EQ(state_.settings.viewers.Program(0), "");
    EXPECT_EQ(state_.settings.viewers.Program(1), "");
    SaveSettings(0, state_, effects_);
    // With no program column, each of the 2 entries is 51 zero bytes, plus the tail byte: 103.
    EXPECT_EQ(GetData("Viewers"), std::string(103, '\0'));
}

struct ProgramDefaultCase {
    const char* key;
    const char* stored;  // null: missing
    // A pointer to member lets one loop check a different Settings string in each case.
    std::string Settings::*field;
    std::string expected;
};

// Program names fall back to their defaults when missing or empty. Parameters fall back only when
// missing, so a stored "" stays "".
TEST_F(SettingsLoad, ProgramsDefaultWhenMissingOrEmptyParametersOnlyWhenMissing) {
    const std::vector<ProgramDefaultCase> cases = {
        {"EdName", nullptr, &Settings::editorName, "EPM.EXE"},
        {"EdName", "", &Settings::editorName, "EPM.EXE"},
        {"EdName", "VI.EXE", &Settings::editorName, "VI.EXE"},
        {"SearchToolName", "", &Settings::searchToolName, "PMSeek.EXE"},
        {"Archiver", nullptr, &Settings::archiver, "ZIP.EXE"},
        {"UnArchiver", "", &Settings::unarchiver, "UNZIP.EXE"},
        {"ArchiverParms", nullptr, &Settings::archiverParameters, "-j8"},
        {"ArchiverParms", "", &Settings::archiverParameters, ""},
        {"ArchiverParms", "-9", &Settings::archiverParameters, "-9"},
        {"UnArchiverParms", nullptr, &Settings::unarchiverParameters, "-j"},
        {"UnArchiverParms", "", &Settings::unarchiverParameters, ""},
        {"EdParms", nullptr, &Settings::editorParameters, ""},
        {"STParms", "/s", &Settings::searchToolParameters, "/s"},
    };
    for (const auto& c : cases) {
        PutString(c.key, c.stored);  // a null value removes the key
        // Each case loads into a fresh copy of state_, so a value from the previous case cannot
        // carry over in memory.
        AppState state = state_;
        LoadSettings(0, state, effects_);
        EXPECT_EQ(state.settings.*c.field, c.expected)
            << c.key << " stored as " << (c.stored ? c.stored : "(missing)");
    }
}

TEST_F(SettingsLoad, UserProgramMenuItemsShowNameAndProgramState) {
    PutString("User1Prog", "E.EXE");
    PutString("User1Name", "Editor");
    PutString("User3Prog", "");
    PutString("User3Name", "Backup");
    PutString("User8Prog", "X.CMD");
    PutString("User8Name", "Thirteen char");
    Load();

    // Names are padded to 16 characters, then "~n\tAlt+n" is added: n=1 gives "Editor" plus 10
    // spaces, then "~1\tAlt+1". A slot with a missing or empty program shows "User Prog" and is
    // disabled, even slot 3, which stored the name "Backup".
    std::vector<std::string> expected;
    const USHORT ids[] = {4307, 4308, 4310, 4311, 4314, 4315, 4316, 4317};
    const std::string names[] = {"Editor          ", "User Prog       ", "User Prog       ",
                                 "User Prog       ", "User Prog       ", "User Prog       ",
                                 "User Prog       ", "Thirteen char   "};
    for (int n = 1; n <= 8; ++n) {
        std::string digit = std::to_string(n);
        std::string id = std::to_string(ids[n - 1]);
        expected.push_back("text " + id + " " + names[n - 1] + "~" + digit + "\tAlt+" + digit);
        expected.push_back("state " + id + (n == 1 || n == 8 ? " enabled" : " disabled"));
    }
    std::vector<std::string> menuLines;
    for (const auto& line : log_)
        if (line.starts_with("text ") || line.starts_with("state "))
            menuLines.push_back(line);
    EXPECT_EQ(menuLines, expected);

    // The substituted name replaces the stored one in memory and is written back on save.
    EXPECT_EQ(state_.settings.userPrograms[2].menuName, "User Prog");
    SaveSettings(0, state_, effects_);
    EXPECT_EQ(GetString("User3Name"), "User Prog");
}

TEST_F(SettingsLoad, UserProgramNamesAreCutToThirteenCharacters) {
    PutString("User2Prog", "P.EXE");
    PutString("User2Name", "Fourteen chars");
    Load();
    // "Fourteen chars" has 14 characters, and the last one is dropped.
    EXPECT_EQ(state_.settings.userPrograms[1].menuName, "Fourteen char");
}

// Only Dir2 is stored: the missing Dir1 takes the source path, and Dir3 loads as an empty string.
TEST_F(SettingsLoad, AMissingFirstBookmarkIsTheSourcePath) {
    state_.sourcePath = "C:\\start";
    PutString("Dir2", "D:\\KEEP");
    Load();
    EXPECT_EQ(state_.settings.bookmarks[0], "C:\\start");
    EXPECT_EQ(state_.settings.bookmarks[1], "D:\\KEEP");
    EXPECT_EQ(state_.settings.bookmarks[2], "");
    SaveSettings(0, state_, effects_);
    EXPECT_EQ(GetString("Dir1"), "C:\\start");
    EXPECT_EQ(GetString("Dir3"), "") << "empty strings are written, not removed";
}

TEST_F(SettingsLoad, RefreshValuesStartTheirTimers) {
    struct Case {
        ULONG dirRefresh;
        ULONG driveRefresh;
        std::vector<std::string> timers;
    };
    // Refresh values are seconds turned into milliseconds. DirRefresh starts timer 22222 and
    // DriveRefresh starts timer 22223, and 0 starts neither. 5000000 times 1000 exceeds the ULONG
    // range, so the period stops at 4294967295 while the setting keeps 5000000.
    const std::vector<Case> cases = {
        {0, 0, {}},
        {30, 0, {"timer 22222 30000"}},
        {0, 5, {"timer 22223 5000"}},
        {1, 2, {"timer 22222 1000", "timer 22223 2000"}},
        {5000000, 0, {"timer 22222 4294967295"}},
    };
    for (const auto& c : cases) {
        PutNumber("DirRefresh", c.dirRefresh);
        PutNumber("DriveRefresh", c.driveRefresh);
        log_.clear();
        AppState state = state_;
        LoadSettings(0, state, effects_);
        EXPECT_EQ(LogLines("timer "), c.timers) << c.dirRefresh << "/" << c.driveRefresh;
        EXPECT_EQ(state.settings.dirRefresh, c.dirRefresh);
    }
}

TEST_F(SettingsLoad, MenuMarksFollowTheStartUpValues) {
    struct Case {
        ULONG filters;
        ULONG toolBarPos;
        std::vector<std::string> marks;
    };
    // In these cases filters bit 0x02 clear unchecks 4211 and bit 0x04 clear unchecks 4210: 0x31
    // lacks both, 0x35 lacks 0x02, 0x33 lacks 0x04. A toolBarPos of 2 unchecks 4402. Every case
    // first sets viewer entry 0.
    const std::vector<Case> cases = {
        {0x37, 0, {"viewer entry 0"}},
        {0x31, 0, {"viewer entry 0", "uncheck 4211", "uncheck 4210"}},
        {0x35, 2, {"viewer entry 0", "uncheck 4211", "uncheck 4402"}},
        {0x33, 1, {"viewer entry 0", "uncheck 4210"}},
    };
    for (const auto& c : cases) {
        log_.clear();
        AppState state = state_;
        state.settings.filters = c.filters;
        state.settings.toolBarPos = c.toolBarPos;
        LoadSettings(0, state, effects_);
        std::vector<std::string> marks;
        for (const auto& line : log_)
            if (line.starts_with("viewer") || line.starts_with("uncheck"))
                marks.push_back(line);
        EXPECT_EQ(marks, c.marks) << std::hex << c.filters << " " << c.toolBarPos;
    }
}

// The current drive is D:\elsewhere before the load, yet the profile is read from C:\start.
// Afterwards the current drive is the source drive, 4, and nothing is created in elsewhere.
TEST_F(SettingsLoad, TheProfileIsFoundInTheStartDirectoryAndTheSourceDriveIsCurrentAfter) {
    PutString("EdName", "FROM.START");
    temp_.MakeDir("d/elsewhere");
    ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    ASSERT_EQ(DosSetCurrentDir("\\elsewhere"), NO_ERROR);
    state_.sourceDrive = 4;
    Load();
    EXPECT_EQ(state_.settings.editorName, "FROM.START");
    ULONG drive = 0;
    ULONG map = 0;
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, 4u);
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "d" / "elsewhere" / "Brevanto.ini"));
}

// Both columns go back to the defaults in the profile and in memory, other keys such as EdName are
// left alone, and the current drive ends on the source drive.
TEST_F(SettingsLoad, WriteDefaultViewersReplacesAnEditedTableInMemoryAndProfile) {
    PutData("ViewerType", ExtensionEntry("<none>") + ExtensionEntry("TXT"));
    PutString("EdName", "KEPT.EXE");
    Load();
    state_.settings.viewers.Append("ZIP");
    state_.sourceDrive = 4;

    WriteDefaultViewers(0, state_);
    EXPECT_EQ(GetData("ViewerType"), ViewerTable::DefaultExtensionColumn());
    EXPECT_EQ(GetData("Viewers"), ViewerTable::DefaultProgramColumn());
    EXPECT_EQ(GetString("EdName"), "KEPT.EXE");
    EXPECT_EQ(state_.settings.viewers.extensionColumnSize(), 91u);
    EXPECT_EQ(state_.settings.viewers.Extension(1), "DOC");
    ULONG drive = 0;
    ULONG map = 0;
    DosQueryCurrentDisk(&drive, &map);
    EXPECT_EQ(drive, 4u);
}

}  // namespace
