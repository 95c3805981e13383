// Profiles that cannot be used (devices, FIFOs, dangling links, files that
// cannot be read) and damaged ones: nothing is lost, nothing hangs, and the
// user is told once.
#include "prf/profile_problems.h"
#include "prf/saved_window_state.h"
#include "prf_test_environment.h"

#include <os2.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;

class PrfProblems : public PrfTestEnvironment {
  protected:
    void SetUp() override {
        PrfTestEnvironment::SetUp();
        os2prf::TakeProfileProblems();
    }

    std::set<std::string> NamesIn(const fs::path& directory) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Reads a key, tries to write one and closes: what start-up and the save
    // on close do.
    void ReadWriteAndClose(const char* name, ULONG& readCount, BOOL& written, BOOL& closed) {
        HINI hini = PrfOpenProfile(0, name);
        ASSERT_NE(hini, NULLHANDLE);
        char buffer[32];
        readCount = PrfQueryProfileString(hini, "App", "Key", nullptr, buffer, sizeof buffer);
        written = PrfWriteProfileString(hini, "App", "Key", "new");
        closed = PrfCloseProfile(hini);
    }
};

// Makes the device node, or says why the test cannot run here.
std::string MakeDevice(const fs::path& path, unsigned major, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0)
        return std::string("mknod refused: ") + std::strerror(errno);
    return "";
}

struct UnusableCase {
    const char* name;
    // Puts the thing named Test.ini in place; returns why it could not, if so.
    std::function<std::string(const fs::path& dir)> make;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableProfile : public PrfProblems, public ::testing::WithParamInterface<UnusableCase> {
  protected:
    // What Test.ini is, as lstat and a link's target tell it.
    std::string Describe() const {
        fs::path profile = HostPath("Test.ini");
        struct stat info {};
        if (lstat(profile.c_str(), &info) != 0)
            return "missing";
        std::string text = std::to_string(info.st_mode) + "/" + std::to_string(info.st_rdev) + "/" +
                           std::to_string(info.st_size);
        if (S_ISLNK(info.st_mode))
            text += " -> " + fs::read_symlink(profile).string();
        else if (S_ISREG(info.st_mode))
            text += " " + testsupport::ReadFile(profile);
        return text;
    }
};

TEST_P(UnusableProfile, GivesDefaultsWritesNothingAndIsToldOnce) {
    std::string refused = GetParam().make(temp_.path());
    if (!refused.empty())
        GTEST_SKIP() << refused;
    std::string before = Describe();
    std::set<std::string> namesBefore = NamesIn(temp_.path());

    ULONG readCount = 1;
    BOOL written = TRUE;
    BOOL closed = FALSE;
    ReadWriteAndClose("Test.ini", readCount, written, closed);
    EXPECT_EQ(readCount, 0u) << "the key reads as missing: its default is used";
    EXPECT_FALSE(written);

    EXPECT_EQ(Describe(), before) << "the profile's name still reaches what it reached";
    EXPECT_EQ(NamesIn(temp_.path()), namesBefore) << "nothing was written beside it";
    std::vector<std::string> told = os2prf::TakeProfileProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(HostPath("Test.ini").string()), std::string::npos) << told[0];

    ReadWriteAndClose("Test.ini", readCount, written, closed);
    EXPECT_TRUE(os2prf::TakeProfileProblems().empty()) << "told once, not at every opening";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableProfile,
    ::testing::Values(UnusableCase{"LinkToANullDevice",
                                   [](const fs::path& dir) {
                                       fs::create_symlink(dir / "nulldev", dir / "Test.ini");
                                       return MakeDevice(dir / "nulldev", 1, 3);
                                   }},
                      UnusableCase{"LinkToAnEndlessDevice",
                                   [](const fs::path& dir) {
                                       fs::create_symlink(dir / "zerodev", dir / "Test.ini");
                                       return MakeDevice(dir / "zerodev", 1, 5);
                                   }},
                      UnusableCase{"Fifo",
                                   [](const fs::path& dir) {
                                       return mkfifo((dir / "Test.ini").c_str(), 0644) == 0
                                                  ? std::string()
                                                  : std::string("mkfifo refused: ") +
                                                        std::strerror(errno);
                                   }},
                      UnusableCase{"DanglingLink",
                                   [](const fs::path& dir) {
                                       fs::create_symlink(dir / "unmounted" / "Test.ini",
                                                          dir / "Test.ini");
                                       return std::string();
                                   }},
                      UnusableCase{"WithoutReadPermission",
                                   [](const fs::path& dir) {
                                       std::ofstream(dir / "Test.ini") << "[App]\nKey=mine\n";
                                       chmod((dir / "Test.ini").c_str(), 0200);
                                       return std::string();
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrfProblems, AUserProfileThatIsAFifoNeitherHangsNorIsWritten) {
    fs::path fifo = HostPath("user/os2.ini");
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    os2prf::SavedWindowState state;
    EXPECT_EQ(os2prf::QuerySavedWindowState("Brevanto", "Position"), std::nullopt);
    EXPECT_FALSE(os2prf::StoreSavedWindowState("Brevanto", "Position", state));
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(os2prf::TakeProfileProblems().size(), 1u);
}

struct DamagedCase {
    const char* name;
    std::string text;         // the file as the user has it
    const char* readableKey;  // a key still read from it, or null
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedProfile : public PrfProblems, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedProfile, IsKeptBesideTheNewOneAndToldOnce) {
    const DamagedCase& c = GetParam();
    temp_.WriteFile("Test.ini", c.text);

    HINI hini = PrfOpenProfile(0, "Test.ini");
    char buffer[32];
    if (c.readableKey) {
        EXPECT_GT(PrfQueryProfileString(hini, "App", c.readableKey, nullptr, buffer, sizeof buffer),
                  1u);
    }
    EXPECT_EQ(PrfQueryProfileString(hini, "App", "Cut", nullptr, buffer, sizeof buffer), 0u);
    std::vector<std::string> told = os2prf::TakeProfileProblems();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Test.ini.damaged"), std::string::npos) << told[0];

    ASSERT_TRUE(PrfWriteProfileString(hini, "App", "New", "1"));
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_EQ(testsupport::ReadFile(HostPath("Test.ini.damaged")), c.text) << "kept whole";
    EXPECT_EQ(NamesIn(temp_.path()), (std::set<std::string>{"Test.ini", "Test.ini.damaged"}))
        << "no lock or temporary file beside the profile";

    hini = PrfOpenProfile(0, "Test.ini");
    EXPECT_EQ(PrfQueryProfileString(hini, "App", "New", nullptr, buffer, sizeof buffer), 2u);
    if (c.readableKey) {
        EXPECT_GT(PrfQueryProfileString(hini, "App", c.readableKey, nullptr, buffer, sizeof buffer),
                  1u)
            << "what could be read is in the new file";
    }
    PrfCloseProfile(hini);
    EXPECT_TRUE(os2prf::TakeProfileProblems().empty());
}

std::string TooLargeText() {
    std::string text = "[App]\nGood=yes\n";
    text.resize(static_cast<size_t>(16 << 20) + 1, '#');
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedProfile,
    ::testing::Values(
        DamagedCase{"Truncated", "[App]\nGood=yes\nCut=C:\\OS", "Good"},
        DamagedCase{"Garbage", std::string("[App]\nGood=yes\n\0\0\0\0\x8F\x01junk\n", 26), "Good"},
        DamagedCase{"TooLarge", TooLargeText(), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrfProblems, AnEarlierDamagedCopyIsNotWrittenOver) {
    temp_.WriteFile("Test.ini.damaged", "the first damaged file");
    temp_.WriteFile("Test.ini", "[App]\nCut=C:\\OS");
    HINI hini = PrfOpenProfile(0, "Test.ini");
    ASSERT_TRUE(PrfWriteProfileString(hini, "App", "New", "1"));
    ASSERT_TRUE(PrfCloseProfile(hini));
    EXPECT_EQ(testsupport::ReadFile(HostPath("Test.ini.damaged")), "the first damaged file");
    EXPECT_EQ(testsupport::ReadFile(HostPath("Test.ini.damaged.2")), "[App]\nCut=C:\\OS");
}

}  // namespace
