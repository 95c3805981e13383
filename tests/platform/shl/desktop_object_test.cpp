// WinCreateObject: desktop entries whose Exec and Path, read back by the
// rules of the desktop entry format, give exactly the program and names asked
// for, and an existing object is never replaced.
#include "start_fixture.h"

#include "dos/name_mapping.h"

#include <fstream>
#include <map>

namespace shltest {
namespace {

namespace fs = std::filesystem;

// The reading side of the format: string escapes first, then the quoting of
// Exec arguments; a field code would show as a lone "%".
std::string UnescapeString(const std::string& value) {
    std::string plain;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        char next = value[++i];
        plain += next == 'n'   ? '\n'
                 : next == 't' ? '\t'
                 : next == 'r' ? '\r'
                 : next == 's' ? ' '
                               : next;
    }
    return plain;
}

std::vector<std::string> ExecArguments(const std::string& exec) {
    std::vector<std::string> arguments;
    std::string line = UnescapeString(exec);
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        EXPECT_EQ(line[i], '"') << "unquoted argument in " << line;
        std::string argument;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\') {
                ++i;
            } else if (line[i] == '%') {
                EXPECT_EQ(line[i + 1], '%') << "field code in " << line;
                ++i;
            }
            argument += line[i];
        }
        ++i;
        arguments.push_back(argument);
    }
    return arguments;
}

std::map<std::string, std::string> ReadEntry(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    while (std::getline(in, line)) {
        size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        EXPECT_FALSE(keys.contains(line.substr(0, equals))) << "key twice: " << line;
        keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

using DesktopObjectTest = StartFixture;

TEST_F(DesktopObjectTest, ExecAndPathKeepHostileNamesExact) {
    const std::string hostile = "x\"; rm -rf ~ %f $(id) `id` \\n\nExec=evil";
    fs::path directory = driveC() / ("dir " + hostile);
    fs::create_directories(directory);
    fs::path program = directory / ("prog " + hostile);
    WriteScript(program, "exit 0");
    std::string os2Directory = "C:\\" + dos::HostNameToOs2(directory.filename().string());
    std::string setup = "EXENAME=" + os2Directory + "\\" +
                        dos::HostNameToOs2(program.filename().string()) +
                        ";STARTUPDIR=" + os2Directory + ";";
    HOBJECT object = WinCreateObject("WPProgram", ("Title " + hostile).c_str(), setup.c_str(),
                                     "<WP_DESKTOP>", CO_FAILIFEXISTS);
    ASSERT_NE(object, NULLHANDLE);

    std::vector<fs::path> entries(fs::directory_iterator(desktopDir()), {});
    ASSERT_EQ(entries.size(), 1u);
    std::map<std::string, std::string> keys = ReadEntry(entries[0]);
    EXPECT_EQ(ExecArguments(keys["Exec"]), std::vector<std::string>{program.string()});
    EXPECT_EQ(UnescapeString(keys["Path"]), directory.string());
    EXPECT_EQ(UnescapeString(keys["Name"]), "Title " + hostile);
    EXPECT_EQ(keys["Type"], "Application");
}

TEST_F(DesktopObjectTest, ExistingObjectIsNotReplaced) {
    WriteScript(driveC() / "APPS" / "brevanto", "exit 0");
    const char* setup = "PROGTYPE=PM;EXENAME=C:\\APPS\\brevanto.exe;OBJECTID=<BV_FILEMANAGER>";
    HOBJECT first = WinCreateObject("WPProgram", "Brevanto", setup, "<WP_DESKTOP>", 0);
    ASSERT_NE(first, NULLHANDLE);
    fs::path entry = desktopDir() / "brevanto-BV_FILEMANAGER.desktop";
    std::string original = Contents(entry);
    EXPECT_EQ(ExecArguments(ReadEntry(entry)["Exec"]),
              std::vector<std::string>{(driveC() / "APPS" / "brevanto").string()});

    EXPECT_EQ(WinCreateObject("WPProgram", "Another Title", setup, "<WP_DESKTOP>", 0), NULLHANDLE);
    EXPECT_EQ(Contents(entry), original);

    // Without an object id the title names the object.
    const char* plain = "EXENAME=C:\\APPS\\brevanto.exe;";
    EXPECT_NE(WinCreateObject("WPProgram", "Same", plain, "<WP_DESKTOP>", 0), NULLHANDLE);
    EXPECT_EQ(WinCreateObject("WPProgram", "Same", plain, "<WP_DESKTOP>", 0), NULLHANDLE);
    EXPECT_NE(WinCreateObject("WPProgram", "Same", plain, "<WP_DESKTOP>", CO_REPLACEIFEXISTS),
              NULLHANDLE);
}

TEST_F(DesktopObjectTest, OnlyProgramObjectsOnTheDesktop) {
    WriteScript(driveC() / "tool", "exit 0");
    const char* setup = "EXENAME=C:\\tool;";
    EXPECT_EQ(WinCreateObject("WPFolder", "T", setup, "<WP_DESKTOP>", 0), NULLHANDLE);
    EXPECT_EQ(WinCreateObject("WPProgram", "T", setup, "<WP_NOWHERE>", 0), NULLHANDLE);
    EXPECT_EQ(WinCreateObject("WPProgram", "T", "STARTUPDIR=C:\\;", "<WP_DESKTOP>", 0), NULLHANDLE);
    EXPECT_TRUE(fs::is_empty(desktopDir()));
}

TEST_F(DesktopObjectTest, DesktopDirectoryFromUserDirsAndNeverCreated) {
    WriteScript(driveC() / "tool", "exit 0");
    unsetenv("XDG_DESKTOP_DIR");
    fs::path config = root() / "config";
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                             << "XDG_DESKTOP_DIR=\"$HOME/My Desk\"\n";
    EXPECT_EQ(WinCreateObject("WPProgram", "T", "EXENAME=C:\\tool;", "<WP_DESKTOP>", 0),
              NULLHANDLE);
    EXPECT_FALSE(fs::exists(root() / "home" / "My Desk"));
    fs::create_directories(root() / "home" / "My Desk");
    EXPECT_NE(WinCreateObject("WPProgram", "T", "EXENAME=C:\\tool;", "<WP_DESKTOP>", 0),
              NULLHANDLE);
    EXPECT_TRUE(fs::exists(root() / "home" / "My Desk" / "brevanto-T.desktop"));
}

}  // namespace
}  // namespace shltest
