// cmd.exe, epm.exe and the viewers, started as the launcher starts them, with
// fake printers, terminals and openers on PATH that record what they got.
#include "start_fixture.h"

#include "shl/program_resolver.h"

#include <algorithm>
#include <fstream>

namespace shltest {
namespace {

namespace fs = std::filesystem;

class StandInTest : public StartFixture {
  protected:
    ULONG Run(const char* program, const std::string& parameters) {
        PROGDETAILS details = Details(program);
        details.swpInitial.fl = SWP_HIDE;
        HAPP happ =
            WinStartApp(NULLHANDLE, &details, parameters.c_str(), nullptr, SAF_STARTCHILDAPP);
        EXPECT_NE(happ, NULLHANDLE) << program << " " << parameters;
        return happ == NULLHANDLE ? 0xFFFFFFFF : WaitForEnd(happ);
    }

    ULONG Print(const std::string& file) {
        STARTDATA data{};
        data.Length = sizeof data;
        data.Related = SSF_RELATED_INDEPENDENT;
        data.FgBg = SSF_FGBG_BACK;
        data.PgmName = const_cast<PSZ>("cmd.exe");
        std::string inputs = "/C copy \"" + file + "\" PRN";
        data.PgmInputs = reinterpret_cast<PBYTE>(inputs.data());
        data.InheritOpt = SSF_INHERTOPT_PARENT;
        data.PgmControl = SSF_CONTROL_INVISIBLE;
        ULONG session = 0;
        PID pid = 0;
        EXPECT_EQ(DosStartSession(&data, &session, &pid), NO_ERROR);
        return WaitForEnd(session);
    }

    // A fake terminal that records its arguments and runs the program after -e.
    void WriteFakeTerminal(const fs::path& record) {
        WriteScript("x-terminal-emulator",
                    RecordArgumentsScript(record) +
                        "\nwhile [ \"$1\" != -e ]; do shift; done; shift\nexec \"$@\"");
    }
};

TEST_F(StandInTest, CommandFileRunsWithItsArgumentsThroughC) {
    fs::path record = root() / "args";
    fs::create_directories(driveC() / "BIN");
    std::ofstream(driveC() / "BIN" / "SHOW.CMD") << RecordArgumentsScript(record) << "\nexit 3\n";
    std::ofstream(driveD() / "my file;$(x).txt") << "";
    ASSERT_EQ(DosSetCurrentDir("\\BIN"), NO_ERROR);
    EXPECT_EQ(Run("cmd.exe", "/C SHOW.Cmd \"D:\\my file;$(x).txt\""), 3u);
    EXPECT_EQ(RecordedArguments(record),
              std::vector<std::string>{(driveD() / "my file;$(x).txt").string()});
}

// The quoted name of the batch file is one word, blanks in its directory
// included.
TEST_F(StandInTest, BatchFileWithKRunsAndEndsWithoutATerminal) {
    for (const std::string directory : {"", "path with space"}) {
        SCOPED_TRACE("in '" + directory + "'");
        fs::path marker = root() / "ran";
        fs::remove(marker);
        fs::create_directories(driveC() / directory);
        std::ofstream(driveC() / directory / "GO.BAT")
            << "echo done > '" << marker.string() << "'\n";
        std::string name = directory.empty() ? "C:\\GO.BAT" : "C:\\" + directory + "\\GO.BAT";
        EXPECT_EQ(Run("cmd.exe", "/K \"" + name + "\""), 0u);
        EXPECT_EQ(Contents(marker), "done\n");
    }
}

// The terminal's arguments with the FIFO path (random) left out.
std::vector<std::string> WithoutFifo(std::vector<std::string> arguments) {
    auto fifo = std::find(arguments.begin(), arguments.end(), "--session");
    if (fifo != arguments.end() && fifo + 1 != arguments.end()) {
        arguments.erase(fifo + 1);
    }
    return arguments;
}

TEST_F(StandInTest, BatchFileWithKOpensATerminalThatStaysOpen) {
    unsetenv("BREVANTO_NO_TERMINAL");
    fs::path record = root() / "args";
    WriteFakeTerminal(record);
    fs::path marker = root() / "ran";
    fs::create_directories(driveC() / "DIR");
    std::ofstream(driveC() / "DIR" / "GO.BAT") << "echo done > '" << marker.string() << "'\n";
    EXPECT_EQ(Run("cmd.exe", "/K \"C:\\DIR\\GO.BAT\""), 0u);
    fs::path compat = shl::CompatDirectory();
    std::vector<std::string> expected = {"-T",
                                         "Command Prompt",
                                         "-e",
                                         (compat / "brevanto_compat").string(),
                                         "--session",
                                         "--hold",
                                         (compat / "cmd.exe").string(),
                                         "/C",
                                         "C:\\DIR\\GO.BAT"};
    EXPECT_EQ(WithoutFifo(RecordedArguments(record)), expected);
    EXPECT_EQ(Contents(marker), "done\n");
}

TEST_F(StandInTest, PrintingGoesToLpElseLprElseFails) {
    const std::string name = "re port;$(touch x)&.TXT";
    std::ofstream(driveC() / name) << "to paper\n";
    fs::path printed = root() / "printed";
    setenv("PATH", binDir().c_str(), 1);  // only the fakes: never a real printer
    EXPECT_NE(Print("C:\\" + name), 0u) << "no lp and no lpr";

    // PATH holds only the fakes, so they name their tools in full.
    WriteScript("lpr", "/bin/echo lpr >> '" + printed.string() + "'; /bin/cat \"$1\" >> '" +
                           printed.string() + "'");
    EXPECT_EQ(Print("C:\\" + name), 0u);
    EXPECT_EQ(Contents(printed), "lpr\nto paper\n");

    fs::remove(printed);
    WriteScript("lp", "/bin/echo lp >> '" + printed.string() + "'; /bin/cat \"$1\" >> '" +
                          printed.string() + "'");
    EXPECT_EQ(Print("C:\\" + name), 0u);
    EXPECT_EQ(Contents(printed), "lp\nto paper\n");
    EXPECT_NE(Print("C:\\MISSING.TXT"), 0u);
    EXPECT_FALSE(fs::exists(driveC() / "x"));
}

TEST_F(StandInTest, EditorBrowsesReadOnlyInATerminal) {
    unsetenv("BREVANTO_NO_TERMINAL");
    fs::path record = root() / "args";
    WriteFakeTerminal(record);
    fs::path edited = root() / "edited";
    WriteScript("vi", RecordArgumentsScript(edited));
    setenv("EDITOR", "vi", 1);
    unsetenv("VISUAL");
    std::ofstream(driveC() / "READ ME.DOC") << "";
    EXPECT_EQ(Run("EPM.EXE", "'browse on' \"C:\\READ ME.DOC\""), 0u);
    std::string file = (driveC() / "READ ME.DOC").string();
    std::vector<std::string> expected = {
        "-T",        "EPM",
        "-e",        (shl::CompatDirectory() / "brevanto_compat").string(),
        "--session", (binDir() / "vi").string(),
        "-R",        file};
    EXPECT_EQ(WithoutFifo(RecordedArguments(record)), expected);
    EXPECT_EQ(RecordedArguments(edited), (std::vector<std::string>{"-R", file}));
    unsetenv("EDITOR");
}

TEST_F(StandInTest, ViewersOpenTheFileWithTheDesktopOpener) {
    fs::path record = root() / "args";
    WriteScript("xdg-open", RecordArgumentsScript(record));
    std::ofstream(driveC() / "PIC.GIF") << "";
    unsetenv("EDITOR");
    unsetenv("VISUAL");
    for (const char* viewer : {"IB.EXE", "VIEW.EXE", "PMSeek.EXE", "EPM.EXE"}) {
        SCOPED_TRACE(viewer);
        fs::remove(record);
        EXPECT_EQ(Run(viewer, "\"C:\\PIC.GIF\""), 0u);
        EXPECT_EQ(RecordedArguments(record),
                  std::vector<std::string>{(driveC() / "PIC.GIF").string()});
    }
}

}  // namespace
}  // namespace shltest
