// The program's own folder on the host and the directory named on the
// command line, with real directories and a drive map in a temporary tree.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/host_start.h"
#include "dos/drive_map.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

class HostStartTest : public ::testing::Test {
  protected:
    HostStartTest() : previousDirectory_(fs::current_path()) {
        temp_.MakeDir("c/project");
        temp_.MakeDir("outside");
        env_.Set("BREVANTO_DRIVES", "C=" + (temp_.path() / "c").string());
        env_.Set("XDG_CONFIG_HOME", (temp_.path() / "config").string());
        env_.Set("HOME", (temp_.path() / "home").string());
        dos::ReloadDriveMap();
    }
    ~HostStartTest() override {
        fs::current_path(previousDirectory_);
        dos::ReloadDriveMap();
    }

    // Enters from `launch`; the start directory, or the error text.
    std::string EnterFrom(const fs::path& launch) {
        fs::current_path(launch);
        std::string error;
        std::optional<fs::path> start = EnterStartDirectory(error);
        if (!start)
            return "error: " + error;
        EXPECT_EQ(fs::current_path(), *start);
        return start->string();
    }

    TempDir temp_;
    ScopedEnv env_;
    fs::path previousDirectory_;
};

TEST_F(HostStartTest, StartsInThePrivateConfigurationFolderWhateverTheLaunchDirectory) {
    fs::path launch = temp_.path() / "c" / "project";
    fs::path config = temp_.path() / "config" / "brevanto";
    EXPECT_EQ(EnterFrom(launch), config.string());
    struct stat st {};
    ASSERT_EQ(stat(config.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the settings folder is the user's alone";
    EXPECT_TRUE(fs::is_empty(launch)) << "nothing is written where the user started";

    // Without XDG_CONFIG_HOME, the folder lies in ~/.config; a relative value
    // is ignored as the base directory rules ask.
    env_.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(EnterFrom(launch), (temp_.path() / "home" / ".config" / "brevanto").string());
}

TEST_F(HostStartTest, ALaunchDirectoryWithItsOwnProfileIsKept) {
    fs::path portable = temp_.path() / "c" / "project";
    temp_.WriteFile("c/project/Brevanto.ini");
    EXPECT_EQ(EnterFrom(portable), portable.string());
    EXPECT_FALSE(fs::exists(temp_.path() / "config")) << "no per-user folder for a portable use";

    // A profile brought along from elsewhere may be named in capitals.
    temp_.WriteFile("outside/BREVANTO.INI");
    EXPECT_EQ(EnterFrom(temp_.path() / "outside"), (temp_.path() / "outside").string());
    std::filesystem::remove(temp_.path() / "outside" / "BREVANTO.INI");

    // A directory named like the profile makes no portable folder.
    temp_.MakeDir("outside/Brevanto.ini");
    EXPECT_EQ(EnterFrom(temp_.path() / "outside"), (temp_.path() / "config" / "brevanto").string());
}

TEST_F(HostStartTest, AFolderThatCannotBeMadeIsOneClearError) {
    temp_.WriteFile("config/brevanto", "a file in the way");
    EXPECT_EQ(EnterFrom(temp_.path() / "outside"),
              "error: " + (temp_.path() / "config" / "brevanto").string() + " is not a directory");
    env_.Set("XDG_CONFIG_HOME", std::nullopt);
    env_.Set("HOME", std::nullopt);
    EXPECT_EQ(EnterFrom(temp_.path() / "outside").rfind("error: ", 0), 0u);
}

TEST_F(HostStartTest, TheStartDirectoryBecomesTheCurrentDriveAndDirectory) {
    env_.Set("XDG_CONFIG_HOME", (temp_.path() / "c" / "settings").string());
    EnterFrom(temp_.path() / "outside");
    ULONG drive = 0, map = 0;
    DosQueryCurrentDisk(&drive, &map);
    BYTE directory[CCHMAXPATH] = {};
    ULONG length = sizeof directory;
    DosQueryCurrentDir(0, directory, &length);
    EXPECT_EQ(drive, 3u);
    EXPECT_STREQ(reinterpret_cast<const char*>(directory), "settings\\brevanto");
}

TEST_F(HostStartTest, CommandLineDirectoryBecomesAnOs2Path) {
    temp_.MakeDir("c/project/sub");
    temp_.WriteFile("c/project/file.txt");
    fs::create_directory_symlink(temp_.path() / "c" / "project", temp_.path() / "outside" / "link");
    fs::path launch = temp_.path() / "c" / "project";
    struct Case {
        const char* argument;
        std::string expected;  // the OS/2 path, or "error: " and the text
    };
    const std::string outside = (temp_.path() / "outside").string();
    const Case cases[] = {
        {"sub", "C:\\project\\sub"},
        {".", "C:\\project"},
        {"../project/sub/", "C:\\project\\sub"},
        {"..", "C:\\"},
        {"missing", "error: missing: no such directory"},
        {"file.txt", "error: file.txt: no such directory"},
        // A link outside every drive that leads onto one is followed.
        {"../../outside/link", "C:\\project"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<std::string> os2 = CommandLineDirectoryAsOs2Path(c.argument, launch, error);
        EXPECT_EQ(os2 ? *os2 : "error: " + error, c.expected) << c.argument;
    }
    std::string error;
    EXPECT_FALSE(CommandLineDirectoryAsOs2Path(outside, launch, error));
    EXPECT_EQ(error.find(outside + " lies under no drive"), 0u) << error;
}

}  // namespace
