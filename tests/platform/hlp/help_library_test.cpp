// Finding the help library, and help tables from resources and from memory.
#include "hlp/help_library_search.h"
#include "hlp/help_tables.h"

#include "dos/current_dirs.h"
#include "dos/drive_map.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace hlp {
namespace {

namespace fs = std::filesystem;

// Drive C: is the start directory, D: holds a help directory; HELP is unset
// unless a test sets it.
class HelpLibrarySearch : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = temp_.MakeDir("start");
        temp_.MakeDir("d/help");
        setenv("BREVANTO_DRIVES",
               ("C=" + start_.string() + ";D=" + (temp_.path() / "d").string()).c_str(), 1);
        unsetenv("HELP");
        dos::ReloadDriveMap();
        dos::SetCurrentDrive('C');
        dos::SetCurrentDirectoryOf('C', "");
    }
    void TearDown() override {
        unsetenv("HELP");
        unsetenv("BREVANTO_DRIVES");
        dos::ReloadDriveMap();
        dos::ResetCurrentDirectories();
    }

    testsupport::TempDir temp_;
    fs::path start_;
};

TEST_F(HelpLibrarySearch, CurrentDirectoryThenHelpPath) {
    EXPECT_EQ(FindHelpLibrary("Brevanto.hlp"), std::nullopt);

    fs::path onHelpPath = temp_.WriteFile("d/help/BREVANTO.HLP", "x");
    EXPECT_EQ(FindHelpLibrary("Brevanto.hlp"), std::nullopt);
    setenv("HELP", "C:\\NOWHERE;D:\\HELP", 1);
    EXPECT_EQ(FindHelpLibrary("Brevanto.hlp"), onHelpPath.string());

    fs::path inStart = temp_.WriteFile("start/Brevanto.hlp", "x");
    EXPECT_EQ(FindHelpLibrary("brevanto.HLP"), inStart.string());
    EXPECT_EQ(FindHelpLibrary("D:\\help\\brevanto.hlp"), onHelpPath.string());
    EXPECT_EQ(FindHelpLibrary("D:\\other\\brevanto.hlp"), std::nullopt);
    EXPECT_EQ(FindHelpLibrary(""), std::nullopt);
}

TEST_F(HelpLibrarySearch, ADirectoryOfThatNameIsNoLibrary) {
    temp_.MakeDir("start/Brevanto.hlp");
    EXPECT_EQ(FindHelpLibrary("Brevanto.hlp"), std::nullopt);
}

TEST_F(HelpLibrarySearch, ProgramDirectory) {
    fs::path program = fs::read_symlink("/proc/self/exe");
    std::string name = "hlp-search-" + std::to_string(::getpid()) + ".hlp";
    fs::path library = program.parent_path() / name;
    std::ofstream(library) << "x";
    std::optional<std::string> found = FindHelpLibrary(name);
    fs::remove(library);
    EXPECT_EQ(found, library.string());
}

// An installed program keeps its help in share/brevanto beside its bin.
TEST_F(HelpLibrarySearch, InstalledBesideTheProgram) {
    fs::path program = fs::read_symlink("/proc/self/exe");
    fs::path share = program.parent_path().parent_path() / "share" / "brevanto";
    std::string name = "hlp-installed-" + std::to_string(::getpid()) + ".hlp";
    fs::create_directories(share);
    std::ofstream(share / name) << "x";
    std::optional<std::string> found = FindHelpLibrary(name);
    // Only what is left empty goes.
    std::error_code notEmpty;
    fs::remove(share / name, notEmpty);
    fs::remove(share, notEmpty);
    fs::remove(share.parent_path(), notEmpty);
    EXPECT_EQ(found, (share / name).string());
}

TEST(HelpTable, FromResourcesAndFromMemory) {
    RegisterHelpSubtableResource(NULLHANDLE, 100, {{4000, 2100}, {4001, 2110}});
    RegisterHelpSubtableResource(NULLHANDLE, 200, {{264, 3210}});
    RegisterHelpTableResource(NULLHANDLE, 250, {{1000, 100, 1000}, {260, 200, 3200}});

    std::optional<HelpTable> table = HelpTable::FromInit(HELPTABLE_RESOURCE(250), NULLHANDLE);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ForWindow(1000)->extendedPanel, 1000);
    EXPECT_EQ(table->PanelOf(1000, 4001), 2110);
    EXPECT_EQ(table->PanelOf(260, 264), 3210);
    EXPECT_EQ(table->PanelOf(260, 4001), std::nullopt);
    EXPECT_EQ(table->ForWindow(999), nullptr);
    EXPECT_EQ(HelpTable::FromInit(HELPTABLE_RESOURCE(251), NULLHANDLE), std::nullopt);

    HELPSUBTABLE subtable[] = {2, 11, 501, 12, 502, 0};
    HELPTABLE inMemory[] = {{7, subtable, 500}, {0, nullptr, 0}};
    table = HelpTable::FromInit(inMemory, NULLHANDLE);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ForWindow(7)->extendedPanel, 500);
    EXPECT_EQ(table->PanelOf(7, 12), 502);
}

}  // namespace
}  // namespace hlp
