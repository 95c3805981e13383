// The save on close: order of writes, round trip of every key, failures.
#include "app/startup_settings.h"
#include "settings_fixture.h"
#include "state/settings_profile.h"

#include <sys/stat.h>

namespace {

class SettingsSave : public SettingsFixture {
  protected:
    // Start-up read, title read and settings load, as a new run of the program does.
    AppState Reload() {
        // Only the start location and source path are copied, so everything else, sourceDrive
        // included, must come from the profile.
        AppState state;
        state.startDrive = state_.startDrive;
        state.startDirectory = state_.startDirectory;
        state.startHostDirectory = state_.startHostDirectory;
        state.sourcePath = state_.sourcePath;
        // The handle returned by the start-up read also serves the title read, and it is closed
        // before LoadSettings runs.
        HINI hini = ReadStartupSettings(0, state);
        ReadTitleSettings(hini, state);
        PrfCloseProfile(hini);
        LoadSettings(0, state, effects_);
        return state;
    }

    // Sets every saved value away from its default. archiverParameters is left empty to check that
    // a saved "" does not turn back into "-j8" on load.
    void FillEveryValue() {
        Settings& s = state_.settings;
        s.defaultSource = "D:\\SRC";
        s.defaultDestination = "C:\\DST";
        s.filters = 0x33;
        s.view = 8;
        s.sort = 6;
        s.toolBarPos = 1;
        s.dividerPos = 321;
        s.treeTitleFont = "8.Helv";
        s.filesTitleFont = "12.System VIO";
        s.activeTitleColor = 0x010203;
        s.passiveTitleColor = 0x040506;
        s.viewers = ViewerTable::Defaults();
        s.viewers.SetProgram(3, "GIFVIEW.EXE");
        // Append returns the new entry's index, so the table grows from 13 defaults to 14 with TXT
        // given a program.
        s.viewers.SetProgram(s.viewers.Append("TXT"), "E.EXE");
        s.editorName = "ED.EXE";
        s.editorParameters = "/r";
        s.searchToolName = "FIND.EXE";
        s.searchToolParameters = "/i";
        s.archiver = "Z.EXE";
        s.archiverParameters = "";
        s.unarchiver = "UZ.EXE";
        s.unarchiverParameters = "-o";
        for (ULONG n = 0; n < kUserProgramCount; ++n) {
            std::string digit = std::to_string(n + 1);
            s.userPrograms[n] = {"P" + digit + ".EXE", "-" + digit, "C:\\U" + digit,
                                 "Program " + digit};
        }
        for (ULONG n = 0; n < kBookmarkCount; ++n)
            s.bookmarks[n] = "C:\\B" + std::to_string(n + 1);
        s.dirRefresh = 30;
        s.driveRefresh = 60;
    }
};

TEST_F(SettingsSave, WritesEveryKeyAndWindowStateInItsOrder) {
    state_.settings.viewers = ViewerTable::Defaults();
    SaveSettings(0, state_, effects_);

    // Expected order: Viewers before ViewerType, then the program keys, 8 user slots of 4 keys
    // each and 10 bookmarks, then the view values. The 7 window-state stores fall between
    // DividerPos and the font keys, which the shared log lets this check see.
    std::vector<std::string> expected = {"write Viewers", "write ViewerType"};
    for (const char* key :
         {"DSource", "DDestination", "EdName", "EdParms", "Archiver", "ArchiverParms", "UnArchiver",
          "UnArchiverParms", "SearchToolName", "STParms"})
        expected.push_back(std::string("write ") + key);
    for (int n = 1; n <= 8; ++n) {
        for (const char* part : {"Prog", "Parms", "Dir", "Name"})
            expected.push_back("write User" + std::to_string(n) + part);
    }
    for (int n = 1; n <= 10; ++n)
        expected.push_back("write Dir" + std::to_string(n));
    for (const char* key : {"Filters", "View", "Sort", "ToolBarPos", "DividerPos"})
        expected.push_back(std::string("write ") + key);
    for (const char* key :
         {"Position", "Directories", "Files", "StatusBar1", "StatusBar2", "Toolbar", "Drivebar"})
        expected.push_back(std::string("store ") + key);
    for (const char* key : {"Treetitlefont", "Filestitlefont", "Passivetitlecolor",
                            "Activetitlecolor", "DirRefresh", "DriveRefresh"})
        expected.push_back(std::string("write ") + key);
    EXPECT_EQ(log_, expected);
}

// A second copy stores its frame first as AltPosition and never under Position.
TEST_F(SettingsSave, ASecondCopyStoresItsFrameAsAltPosition) {
    state_.secondInstance = true;
    SaveSettings(0, state_, effects_);
    auto stores = LogLines("store ");
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores[0], "store AltPosition");
    EXPECT_EQ(std::count(stores.begin(), stores.end(), "store Position"), 0);
}

TEST_F(SettingsSave, EveryKeyRoundTripsThroughSaveAndLoad) {
    FillEveryValue();
    SaveSettings(0, state_, effects_);
    AppState back = Reload();
    const Settings& s = state_.settings;
    const Settings& b = back.settings;
    EXPECT_EQ(b.defaultSource, s.defaultSource);
    EXPECT_EQ(b.defaultDestination, s.defaultDestination);
    // Reload does not copy sourceDrive, so 4 can only come from the saved DSource "D:\SRC".
    EXPECT_EQ(back.sourceDrive, 4u);
    EXPECT_EQ(b.filters, s.filters);
    EXPECT_EQ(b.view, s.view);
    EXPECT_EQ(b.sort, s.sort);
    EXPECT_EQ(b.toolBarPos, s.toolBarPos);
    EXPECT_EQ(b.dividerPos, s.dividerPos);
    EXPECT_EQ(b.treeTitleFont, s.treeTitleFont);
    EXPECT_EQ(b.filesTitleFont, s.filesTitleFont);
    EXPECT_EQ(b.activeTitleColor, s.activeTitleColor);
    EXPECT_EQ(b.passiveTitleColor, s.passiveTitleColor);
    ASSERT_EQ(b.viewers.count(), 14u);
    for (ULONG i = 0; i < 14; ++i) {
        EXPECT_EQ(b.viewers.Extension(i), s.viewers.Extension(i)) << i;
        EXPECT_EQ(b.viewers.Program(i), s.viewers.Program(i)) << i;
    }
    EXPECT_EQ(b.editorName, s.editorName);
    EXPECT_EQ(b.editorParameters, s.editorParameters);
    EXPECT_EQ(b.searchToolName, s.searchToolName);
    EXPECT_EQ(b.searchToolParameters, s.searchToolParameters);
    EXPECT_EQ(b.archiver, s.archiver);
    EXPECT_EQ(b.archiverParameters, "") << "a saved empty value stays empty";
    EXPECT_EQ(b.unarchiver, s.unarchiver);
    EXPECT_EQ(b.unarchiverParameters, s.unarchiverParameters);
    for (ULONG n = 0; n < kUserProgramCount; ++n) {
        EXPECT_EQ(b.userPrograms[n].program, s.userPrograms[n].program);
        EXPECT_EQ(b.userPrograms[n].parameters, s.userPrograms[n].parameters);
        EXPECT_EQ(b.userPrograms[n].directory, s.userPrograms[n].directory);
        EXPECT_EQ(b.userPrograms[n].menuName, s.userPrograms[n].menuName);
    }
    EXPECT_EQ(b.bookmarks, s.bookmarks);
    EXPECT_EQ(b.dirRefresh, s.dirRefresh);
    EXPECT_EQ(b.driveRefresh, s.driveRefresh);
}

// "C:\WORK\" loses its trailing backslash on save, but the root "C:\" keeps its own.
TEST_F(SettingsSave, AStoredTrailingBackslashIsSavedWithoutIt) {
    PutString("DSource", "C:\\WORK\\");
    PutString("DDestination", "C:\\");
    AppState loaded = Reload();
    SaveSettings(0, loaded, effects_);
    EXPECT_EQ(GetString("DSource"), "C:\\WORK");
    EXPECT_EQ(GetString("DDestination"), "C:\\");
}

TEST_F(SettingsSave, TheProfileIsWrittenInTheStartDirectoryWhateverIsCurrent) {
    temp_.MakeDir("d/elsewhere");
    ASSERT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    // With D:\elsewhere current, the save must still target the profile in C:\start.
    ASSERT_EQ(DosSetCurrentDir("\\elsewhere"), NO_ERROR);
    SaveSettings(0, state_, effects_);
    EXPECT_TRUE(std::filesystem::exists(ProfileHostPath()));
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "d" / "elsewhere" / "Brevanto.ini"));
}

// Read-only is the platform's own rule (owner write bit clear), so it holds for root.
TEST_F(SettingsSave, AProfileThatCannotBeWrittenKeepsTheOldSettings) {
    PutString("EdName", "OLD.EXE");
    PutNumber("View", 4);
    // The exact bytes before the chmod, so the check below shows the save left the file untouched.
    std::string before = testsupport::ReadFile(ProfileHostPath());
    ASSERT_EQ(chmod(ProfileHostPath().c_str(), 0444), 0);

    FillEveryValue();
    SaveSettings(0, state_, effects_);
    EXPECT_EQ(testsupport::ReadFile(ProfileHostPath()), before);
    // The 7 window-state stores still happen even though the profile could not be written.
    EXPECT_EQ(LogLines("store ").size(), 7u) << "window states live in the user profile";

    // A new load sees only the values that were in the file before the failed save.
    AppState back = Reload();
    EXPECT_EQ(back.settings.editorName, "OLD.EXE");
    EXPECT_EQ(back.settings.view, 4u);
}

}  // namespace
