// The start-up read: defaults, limits, and the stored source and destination.
#include "app/startup_settings.h"
#include "settings_fixture.h"

namespace {

struct NormaliseCase {
    const char* name;
    const char* stored;  // null: the key is missing
    std::string expectedValue;
    StoredDirectory expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const NormaliseCase& c, std::ostream* os) {
    *os << c.name;
}

class NormaliseStoredDirectoryTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseStoredDirectoryTest, KeepsDriveAndDirectoryPart) {
    const NormaliseCase& c = GetParam();
    std::string value = c.stored ? c.stored : "";
    ULONG count = c.stored ? static_cast<ULONG>(value.size() + 1) : 0;
    EXPECT_EQ(NormaliseStoredDirectory(value, count), c.expected);
    EXPECT_EQ(value, c.expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NormaliseStoredDirectoryTest,
    ::testing::Values(
        NormaliseCase{"Missing", nullptr, "", {}}, NormaliseCase{"Empty", "", "", {}},
        NormaliseCase{"TrailingBackslashRemoved", "C:\\WORK\\", "C:\\WORK", {true, 3, "\\WORK"}},
        NormaliseCase{"RootKept", "C:\\", "C:\\", {true, 3, ""}},
        NormaliseCase{"DoubledRootBackslash", "C:\\\\", "C:\\", {true, 3, ""}},
        NormaliseCase{"LowerCaseDrive", "d:\\work", "d:\\work", {true, 4, "\\work"}},
        NormaliseCase{"DriveOnly", "D:", "D:", {true, 4, ""}},
        NormaliseCase{"LastDrive", "Z:\\X", "Z:\\X", {true, 26, "\\X"}},
        NormaliseCase{"NoDriveKeptWhole", "\\WORK\\", "\\WORK\\", {true, 0, "\\WORK\\"}},
        NormaliseCase{"OneCharacter", "X", "X", {true, 0, "X"}},
        NormaliseCase{"NotALetterBeforeColon", "1:\\X\\", "1:\\X\\", {}}),
    [](const auto& info) { return std::string(info.param.name); });

class StartupSettings : public SettingsFixture {
  protected:
    HINI ReadStartup() {
        HINI hini = ReadStartupSettings(0, state_);
        EXPECT_NE(hini, NULLHANDLE);
        return hini;
    }
};

TEST_F(StartupSettings, WithoutAProfileEveryValueHasItsDefault) {
    HINI hini = ReadStartup();
    ReadTitleSettings(hini, state_);
    PrfCloseProfile(hini);
    const Settings& s = state_.settings;
    EXPECT_EQ(s.filters, 0x37u);
    EXPECT_EQ(s.view, 2u);
    EXPECT_EQ(s.sort, 1u);
    EXPECT_EQ(s.toolBarPos, 0u);
    EXPECT_EQ(s.dividerPos, 0u);
    EXPECT_EQ(s.activeTitleColor, 0x8CBCDCu);
    EXPECT_EQ(s.passiveTitleColor, 0xDCDCDCu);
    EXPECT_EQ(s.treeTitleFont, "");
    EXPECT_FALSE(state_.storedSource.present);
    EXPECT_FALSE(state_.storedDestination.present);
    EXPECT_EQ(state_.sourceDrive, 3u);
    EXPECT_EQ(state_.destinationDrive, 3u);
    EXPECT_FALSE(std::filesystem::exists(ProfileHostPath())) << "reading created the profile";
}

TEST_F(StartupSettings, FiltersForceTheAlwaysShownBits) {
    const std::vector<std::pair<ULONG, ULONG>> storedToExpected = {
        {0x00, 0x31}, {0x06, 0x37}, {0x02, 0x33}, {0x04, 0x35}, {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& [stored, expected] : storedToExpected) {
        PutNumber("Filters", stored);
        PrfCloseProfile(ReadStartup());
        EXPECT_EQ(state_.settings.filters, expected) << std::hex << stored;
    }
}

TEST_F(StartupSettings, StoredNumbersAndTitleSettingsAreTaken) {
    PutNumber("View", 16);
    PutNumber("Sort", 8);
    PutNumber("ToolBarPos", 3);
    PutNumber("DividerPos", 250);
    PutString("Treetitlefont", "8.Helv");
    PutString("Filestitlefont", "10.System VIO");
    PutNumber("Activetitlecolor", 0x112233);
    PutNumber("Passivetitlecolor", 0x445566);
    HINI hini = ReadStartup();
    ReadTitleSettings(hini, state_);
    PrfCloseProfile(hini);
    const Settings& s = state_.settings;
    EXPECT_EQ(s.view, 16u);
    EXPECT_EQ(s.sort, 8u);
    EXPECT_EQ(s.toolBarPos, 3u);
    EXPECT_EQ(s.dividerPos, 250u);
    EXPECT_EQ(s.treeTitleFont, "8.Helv");
    EXPECT_EQ(s.filesTitleFont, "10.System VIO");
    EXPECT_EQ(s.activeTitleColor, 0x112233u);
    EXPECT_EQ(s.passiveTitleColor, 0x445566u);
}

// A number stored with the wrong length is damage and gives the default.
TEST_F(StartupSettings, NumbersOfTheWrongLengthGiveTheDefault) {
    PutData("View", std::string("\x10", 1));
    PutData("Sort", std::string("\x05\0\0\0\0", 5));
    PutData("Filters", "");
    PrfCloseProfile(ReadStartup());
    EXPECT_EQ(state_.settings.view, 2u);
    EXPECT_EQ(state_.settings.sort, 1u);
    EXPECT_EQ(state_.settings.filters, 0x37u);
}

TEST_F(StartupSettings, StringsAtAndOverTheirLimits) {
    const std::string path260 = "C:\\" + std::string(257, 'p');
    PutString("DSource", path260.c_str());
    PutString("DDestination", (path260 + "XY").c_str());
    PutString("Treetitlefont", std::string(49, 'f').c_str());
    PutString("Filestitlefont", std::string(50, 'g').c_str());
    HINI hini = ReadStartup();
    ReadTitleSettings(hini, state_);
    PrfCloseProfile(hini);
    EXPECT_EQ(state_.settings.defaultSource, path260);
    EXPECT_EQ(state_.settings.defaultDestination, path260) << "cut to 260 characters";
    EXPECT_EQ(state_.settings.treeTitleFont, std::string(49, 'f'));
    EXPECT_EQ(state_.settings.filesTitleFont, std::string(49, 'g'));
}

TEST_F(StartupSettings, StoredDirectoriesSetTheirDrives) {
    PutString("DSource", "d:\\work\\");
    PutString("DDestination", "\\OUT");
    PrfCloseProfile(ReadStartup());
    EXPECT_EQ(state_.settings.defaultSource, "d:\\work");
    EXPECT_EQ(state_.sourceDrive, 4u);
    EXPECT_EQ(state_.storedSource, (StoredDirectory{true, 4, "\\work"}));
    EXPECT_EQ(state_.destinationDrive, 3u) << "a value without a drive keeps the start drive";
    EXPECT_EQ(state_.storedDestination, (StoredDirectory{true, 0, "\\OUT"}));
}

TEST_F(StartupSettings, ACorruptProfileGivesDefaultsAndItsReadableLines) {
    temp_.WriteFile("c/start/Brevanto.ini",
                    std::string("\x7f"
                                "ELF\0\0",
                                6) +
                        "garbage\n[Brevanto.exe]\nView=hex:1000000\nSort=hex:05000000\n"
                        "DSource=C:\\OK\n[Brevanto.exe\nFilters=hex:00000000\n");
    PrfCloseProfile(ReadStartup());
    EXPECT_EQ(state_.settings.view, 2u) << "odd hex digits are damage";
    EXPECT_EQ(state_.settings.sort, 5u);
    EXPECT_EQ(state_.settings.defaultSource, "C:\\OK");
    EXPECT_EQ(state_.settings.filters, 0x37u) << "below a damaged header";
}

}  // namespace
