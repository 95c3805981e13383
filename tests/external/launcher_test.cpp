// Opening files and starting the editor, the search tool, the user programs,
// printing and desktop objects, on the whole program with recording programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "launch_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "resources/program_resources.h"

namespace {

namespace fs = std::filesystem;

constexpr USHORT kPrintFile = 4301;
constexpr USHORT kEditFile = 4302;
constexpr USHORT kSearchTool = 4309;
constexpr USHORT kUserProgram3 = 4310;
constexpr USHORT kCreateDesktopObject = 4312;

class LauncherTest : public launchtest::LaunchTest {
  protected:
    // SetUp runs before Start, so these files and profile strings exist when the program starts.
    // The names give the extension rules something to decide: no dot, a leading dot only, several
    // dots, an unknown extension, an upper-case one, and an archive.
    void SetUp() override {
        MakeDirectory("c/work/sub");
        for (const char* name : {"README", ".profile", "a.b.c", "notes.xyz", "pic.GIF", "x.zip"})
            MakeFile(std::string("c/work/") + name, name);
        // DSource points the file pane at C:\work, which is the host folder DriveRoot('C')/work
        // made above; Work() builds the same host paths for the expected arguments.
        PutProfileString("DSource", "C:\\work");
        PutProfileString("DDestination", "D:\\");
    }

    // Viewers and tools receive host paths, not drive-letter paths, so expected arguments are
    // built from this.
    fs::path Work(const std::string& name) const { return DriveRoot('C') / "work" / name; }
    fs::path Tool(const std::string& name) const { return DriveRoot('C') / "tools" / name; }
    // Changes the viewer table in the running program's state, so it only has effect after
    // Start().
    void SetViewer(ULONG entry, const std::string& program) {
        State().settings.viewers.SetProgram(entry, program);
    }
    // The log line of the arguments of the recorder's only start.
    std::string OnlyArguments(const fs::path& recorder) {
        // A recorder writes two lines per start, so exactly two lines means one start. Any other
        // count comes back as text such as "(4 lines)", so a failing comparison shows how many
        // lines there were.
        std::vector<std::string> lines = LogLines(recorder);
        return lines.size() == 2 ? lines[1] : "(" + std::to_string(lines.size()) + " lines)";
    }
};

// The cases show that only the text after the last dot counts as the extension: a.b.c goes to "C".
// Matching ignores case: GIF goes to entry 3. A leading dot alone, as in .profile, falls back to
// entry 0.
TEST_F(LauncherTest, EnterOpensTheViewerOfTheExtension) {
    struct Case {
        const char* file;
        const char* viewer;  // the recorder that must see it
    } cases[] = {
        {"README", "view0"}, {".profile", "view0"},  {"notes.xyz", "view0"},
        {"a.b.c", "viewc"},  {"pic.GIF", "viewgif"},
    };
    for (const char* name : {"view0", "viewc", "viewgif"})
        WriteRecorder(Tool(name));
    Start();
    SetViewer(0, "C:\\tools\\view0");
    // Append adds an entry for the extension "C" and returns its index, which SetProgram then
    // fills.
    SetViewer(State().settings.viewers.Append("C"), "C:\\tools\\viewc");
    SetViewer(3, "C:\\tools\\viewgif");
    // WaitForProgramEnds counts ends since the test began, so the expected total grows by one per
    // case rather than restarting at one.
    size_t ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The log is removed before each case, so LogLines sees only the start this case causes.
        fs::remove(Tool(c.viewer).string() + ".log");
        Mark({c.file});
        EnterFile(c.file);
        WaitForProgramEnds(++ends);
        std::vector<std::string> lines = LogLines(Tool(c.viewer));
        ASSERT_EQ(lines.size(), 2u);
        // Viewers run in the program's start directory, not in the directory of the file they
        // open.
        EXPECT_EQ(lines[0], StartDirectory().string());
        EXPECT_EQ(lines[1], Arguments({Work(c.file).string()}));
        // Opening a file through its viewer clears its mark.
        EXPECT_FALSE(Marked(c.file));
    }
}

// Archives go to the zip viewer window unless the table names a "zip" viewer.
TEST_F(LauncherTest, ZipViewerOfTheTableOpensArchives) {
    WriteRecorder(Tool("zipview"));
    MakeFile("c/work/notzip.dat", "x");
    Start();
    // A "ZIP" entry in the table sends archives to this recorder instead of the program's own zip
    // viewer window.
    SetViewer(State().settings.viewers.Append("ZIP"), "C:\\tools\\zipview");
    EnterFile("x.zip");
    WaitForProgramEnds(1);
    // notzip.dat has no archive extension, so only the forced command below hands it to zipview.
    Mark({"notzip.dat"});
    Command(4306);  // Force Zip Viewer: any file, as an archive
    WaitForProgramEnds(2);
    // Both starts append to one log, so the four lines come in order: directory and arguments of
    // x.zip, then of notzip.dat.
    EXPECT_EQ(LogLines(Tool("zipview")),
              (std::vector<std::string>{
                  StartDirectory().string(), Arguments({Work("x.zip").string()}),
                  StartDirectory().string(), Arguments({Work("notzip.dat").string()})}));
    EXPECT_FALSE(Marked("notzip.dat"));
}

TEST_F(LauncherTest, DefaultViewerBrowsesThroughTheDesktopOpener) {
    Start();
    EnterFile("notes.xyz");
    WaitForProgramEnds(1);
    // No viewer is set for entry 0 here, so the file reaches the xdg-open of the private bin
    // folder, which only records.
    EXPECT_EQ(OnlyArguments(BinDirectory() / "xdg-open"), Arguments({Work("notes.xyz").string()}));
}

// Each name holds a blank, a quote, a shell substitution, a separator, or a leading dash. The
// viewer must get it as one unchanged argument, and nothing in it may run.
TEST_F(LauncherTest, HostileNamesReachTheViewerAsOneArgument) {
    const char* names[] = {"sp ace.txt", "it's.txt",       "dq\"x.txt",     "$(touch pwned).txt",
                           "-rf.txt",    "semi;colon.txt", "back`tick`.txt"};
    for (const char* name : names)
        MakeFile(std::string("c/work/") + name, name);
    WriteRecorder(Tool("view0"));
    Start();
    SetViewer(0, "C:\\tools\\view0");
    // Names an OS/2 name cannot hold are shown with mapped characters. Each name is therefore
    // found by its first two characters and its ".txt" ending. These seven prefixes all differ,
    // and no file of SetUp ends in .txt, so at most one record matches.
    std::vector<std::string> shown = RecordNames(State().fileContainer);
    size_t ends = 0;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The pane shows a name an OS/2 name cannot hold with its mapped character.
        std::string shownName;
        for (const std::string& each : shown) {
            if (each.size() >= 4 && each.substr(each.size() - 4) == ".txt" &&
                each.substr(0, 2) == std::string(name).substr(0, 2))
                shownName = each;
        }
        ASSERT_FALSE(shownName.empty());
        fs::remove(Tool("view0").string() + ".log");
        EnterFile(shownName);
        WaitForProgramEnds(++ends);
        // The viewer gets the real host name, not the mapped one shown in the pane.
        EXPECT_EQ(OnlyArguments(Tool("view0")), Arguments({Work(name).string()}));
    }
    // "pwned" would exist only if the substitution in "$(touch pwned).txt" had run, in either
    // working directory.
    EXPECT_FALSE(fs::exists(Work("pwned")));
    EXPECT_FALSE(fs::exists(StartDirectory() / "pwned"));
}

TEST_F(LauncherTest, ProgramsAndCommandFilesRunInTheirOwnDirectory) {
    WriteRecorder(DriveRoot('C') / "work" / "SETUP.EXE");
    WriteRecorder(DriveRoot('C') / "work" / "GO.BAT");
    WriteRecorder(Tool("SHOW.Cmd"));
    Start();
    EnterFile("SETUP.EXE");
    WaitForProgramEnds(1);
    // The working directory is the folder the program lies in, and the empty second line means it
    // got no arguments.
    EXPECT_EQ(LogLines(Work("SETUP.EXE")),
              (std::vector<std::string>{(DriveRoot('C') / "work").string(), ""}));

    // A command file runs through the command processor; its own name and
    // working directory show it ran as itself, from where it lies.
    EnterFile("GO.BAT");
    // The count keeps rising from the earlier start, since ends are counted from the start of the
    // test.
    WaitForProgramEnds(2);
    EXPECT_EQ(LogLines(Work("GO.BAT")),
              (std::vector<std::string>{(DriveRoot('C') / "work").string(), ""}));

    // A viewer that is a command file gets the file through the processor.
    SetViewer(0, "C:\\tools\\SHOW.Cmd");
    EnterFile("README");
    WaitForProgramEnds(3);
    // The file reaches the command file as one argument through the processor.
    EXPECT_EQ(OnlyArguments(Tool("SHOW.Cmd")), Arguments({Work("README").string()}));
}

TEST_F(LauncherTest, EditorSearchToolAndUserProgramGetTheirParameters) {
    WriteRecorder(Tool("edit"));
    WriteRecorder(Tool("seek"));
    WriteRecorder(Tool("user3"));
    MakeFile("c/work/sp ace.txt", "x");
    MakeFile("c/work/-rf.txt", "x");
    // These profile strings are read at Start, which is why they are set before it.
    PutProfileString("EdName", "C:\\tools\\edit");
    PutProfileString("EdParms", "-x");
    PutProfileString("SearchToolName", "C:\\tools\\seek");
    PutProfileString("STParms", "--all");
    PutProfileString("User3Prog", "C:\\tools\\user3");
    PutProfileString("User3Parms", "-p");
    PutProfileString("User3Dir", "D:\\");
    PutProfileString("User3Name", "Three");
    Start();
    struct Case {
        USHORT command;
        const char* marked;  // "" for none
        const char* tool;
        std::vector<std::string> arguments;
        fs::path directory;  // empty: not checked
    } cases[] = {
        {kEditFile, "sp ace.txt", "edit", {"-x", Work("sp ace.txt").string()}, StartDirectory()},
        {kEditFile, "", "edit", {"-x"}, StartDirectory()},
        // With a file, the search tool gets only its name, not its setting.
        {kSearchTool, "sp ace.txt", "seek", {"sp ace.txt"}, {}},
        {kSearchTool, "", "seek", {"--all"}, {}},
        // A name that would read as an option goes with its path.
        {kSearchTool, "-rf.txt", "seek", {Work("-rf.txt").string()}, {}},
        {kUserProgram3, "README", "user3", {"-p", Work("README").string()}, DriveRoot('D')},
    };
    // ends accumulates over the cases, because WaitForProgramEnds counts from the test's start.
    size_t ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " with " + c.marked);
        fs::remove(Tool(c.tool).string() + ".log");
        // An empty marked name clears all marks, so the command runs with no file.
        Mark(*c.marked ? std::vector<std::string>{c.marked} : std::vector<std::string>{});
        Command(c.command);
        WaitForProgramEnds(++ends);
        std::vector<std::string> lines = LogLines(Tool(c.tool));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], Arguments(c.arguments));
        if (!c.directory.empty()) {
            // fs::equivalent compares the actual directories, so different spellings of the same
            // path pass.
            EXPECT_TRUE(fs::equivalent(lines[0], c.directory)) << lines[0];
        }
        // Only a file that was marked can be checked for having been unmarked.
        if (*c.marked) {
            EXPECT_FALSE(Marked(c.marked));
        }
    }
}

TEST_F(LauncherTest, MissingProgramsAreNamedWithTheSettingToChange) {
    PutProfileString("EdName", "C:\\tools\\NOEDIT.EXE");
    Start();
    SetViewer(0, "NOSUCH.EXE");
    pm::ResetMessageBoxHooks();
    // OK answers each box that appears, so the modal boxes close without blocking and are recorded
    // for the checks below.
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    EnterFile("README");
    // No program starts, so there is nothing to wait for. Both boxes must be recorded by the time
    // the commands return.
    Command(kEditFile);
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("\"NOSUCH.EXE\""), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("viewer of \"<none>\""), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("\"C:\\tools\\NOEDIT.EXE\""), std::string::npos);
    // The editor's box names the profile key EdName, the setting to change.
    EXPECT_NE(boxes[1].text.find("EdName"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(boxes[1].title, "ERROR!");
}

TEST_F(LauncherTest, PrintCopiesTheFileToThePrinter) {
    MakeFile("c/work/sp ace;1.txt", "print me");
    Start();
    // With nothing marked, nothing starts. The later WaitForProgramEnds(1) and the one-line-pair
    // log confirm that only the second command printed.
    Command(kPrintFile);  // nothing marked: nothing printed
    Mark({"sp ace;1.txt"});
    Command(kPrintFile);
    WaitForProgramEnds(1);
    // lp gets the host path with its blank and semicolon as one argument.
    EXPECT_EQ(OnlyArguments(BinDirectory() / "lp"), Arguments({Work("sp ace;1.txt").string()}));
    EXPECT_FALSE(Marked("sp ace;1.txt"));
}

TEST_F(LauncherTest, DesktopObjectIsMadeOnceAndNeverForADirectory) {
    MakeFile("c/work/semi;colon.exe", "x");
    Start();
    // Start-up puts the program's own object there.
    auto entries = [this] {
        std::set<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(DesktopDirectory()))
            paths.insert(entry.path());
        return paths;
    };
    std::set<fs::path> before = entries();
    // Directory records carry a trailing backslash in the pane, so this marks the folder "sub".
    Mark({"sub\\"});
    Command(kCreateDesktopObject);
    // Marking a directory adds no desktop entry.
    EXPECT_EQ(entries(), before);

    Mark({"semi;colon.exe"});
    Command(kCreateDesktopObject);
    std::set<fs::path> added;
    for (const fs::path& path : entries()) {
        if (!before.contains(path))
            added.insert(path);
    }
    // Exactly one new entry must appear, and its text must name the file.
    ASSERT_EQ(added.size(), 1u);
    std::ifstream file(*added.begin());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("semi;colon.exe"), std::string::npos) << text;
    // Unlike opening or printing, making a desktop object leaves the file marked.
    EXPECT_TRUE(Marked("semi;colon.exe"));

    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    // A second object for the same file is refused with one error box, which is what "made once"
    // means.
    Command(kCreateDesktopObject);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].text, "Could Not Create Desktop Object.");
    EXPECT_EQ(pm::ShownMessageBoxes()[0].title, "Error");
}

}  // namespace

namespace {

constexpr USHORT kForceZipViewer = 4306;
constexpr USHORT kZip = 4304;
constexpr USHORT kUnzip = 4305;
constexpr USHORT kTestZip = 4303;
constexpr USHORT kUnzipToNewDirectory = 4313;
// Boxes are matched on this exact text and the title "ERROR!".
const char* const kTooLongText = "Path/Filename Exceeded Maximum Length!";

// A source directory of 246 characters below the root: its entries of 20
// characters are listed with a path no call accepts.
class TooLongEntryTest : public launchtest::LaunchTest {
  protected:
    void SetUp() override {
        std::string host = "c/" + std::string(200, 'd') + "/" + std::string(44, 'e');
        MakeFile(host + "/" + longFile_, "PK");
        MakeDirectory(host + "/" + longDirectory_);
        // Every tool a refused command could start gets a recorder, so any start would leave a log
        // that the test checks for.
        for (const char* tool : {"edit", "seek", "user3", "zipview", "unzip", "zip"})
            WriteRecorder(Tool(tool));
        PutProfileString("DSource", "C:\\" + std::string(200, 'd') + "\\" + std::string(44, 'e'));
        PutProfileString("DDestination", "D:\\");
        PutProfileString("EdName", "C:\\tools\\edit");
        PutProfileString("SearchToolName", "C:\\tools\\seek");
        PutProfileString("User3Prog", "C:\\tools\\user3");
        PutProfileString("User3Name", "Three");
        PutProfileString("UnArchiver", "C:\\tools\\unzip");
        PutProfileString("Archiver", "C:\\tools\\zip");
    }

    fs::path Tool(const std::string& name) const { return DriveRoot('C') / "tools" / name; }
    // Counts only refusal boxes since the last ResetMessageBoxHooks, so the count grows across the
    // cases.
    static long TooLongBoxes() {
        return std::ranges::count_if(pm::ShownMessageBoxes(), [](const pm::MessageBoxRecord& box) {
            return box.title == "ERROR!" && box.text == kTooLongText;
        });
    }
    // Zip File(s), a name typed and accepted in its dialog.
    void ZipMarked() {
        PostCommand(kZip);
        // The dialog can be found and driven only because the command was posted rather than
        // handled before returning.
        HWND dialog = pm::dialog::testing::WaitForDialog(resources::kZipNameDialogId);
        ASSERT_NE(dialog, NULLHANDLE);
        pm::dialog::testing::SetControlText(dialog, resources::kZipNameFieldId, "OUT");
        pm::dialog::testing::PressButton(dialog, resources::kZipAcceptButtonId);
        // Idle lets the program handle the accept before the check that the dialog has closed.
        Idle();
        EXPECT_FALSE(WinIsWindow(State().hab, dialog));
    }

    // 16 characters plus ".zip" gives the 20-character entry the path length relies on.
    const std::string longFile_ = std::string(16, 'f') + ".zip";
    const std::string longDirectory_ = std::string(20, 'g');
};

// Every command that hands the marked entry to another program refuses it
// with the system's message, and no program starts with a mangled name.
TEST_F(TooLongEntryTest, EveryLauncherRefusesIt) {
    // Zip File(s) appears twice because it is the one command tried on the directory as well as on
    // the file.
    struct Case {
        USHORT command;
        bool directory;  // the long directory is marked instead of the file
    } cases[] = {
        {kEditFile, false},
        {kSearchTool, false},
        {kUserProgram3, false},
        {kPrintFile, false},
        {kCreateDesktopObject, false},
        {kForceZipViewer, false},
        {kUnzip, false},
        {kTestZip, false},
        {kUnzipToNewDirectory, false},
        {kZip, false},
        {kZip, true},
    };
    Start();
    // A "ZIP" viewer means Force Zip Viewer would start zipview if it got past the length check.
    State().settings.viewers.SetProgram(State().settings.viewers.Append("ZIP"),
                                        "C:\\tools\\zipview");
    auto desktop = [this] {
        std::set<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(DesktopDirectory()))
            paths.insert(entry.path());
        return paths;
    };
    const std::set<fs::path> desktopBefore = desktop();
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    long refusals = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + (c.directory ? " on the directory" : ""));
        // Directory records are marked with their trailing backslash.
        Mark({c.directory ? longDirectory_ + "\\" : longFile_});
        if (c.command == kZip)
            ZipMarked();
        else
            Command(c.command);
        // Each case must add exactly one refusal box to the running count.
        EXPECT_EQ(TooLongBoxes(), ++refusals);
    }
    // A program started all the same would have ended before this one.
    Mark({});
    // The editor starts without a file. Its end is the one the test waits for.
    Command(kEditFile);
    WaitForProgramEnds(1);
    // Exactly one end shows that no refused command started a program.
    EXPECT_EQ(ProgramEnds(), 1u);
    EXPECT_EQ(LogLines(Tool("edit")).size(), 2u);
    for (const char* tool : {"seek", "user3", "zipview", "unzip", "zip"})
        EXPECT_FALSE(fs::exists(Tool(tool).string() + ".log")) << tool;
    EXPECT_FALSE(fs::exists(BinDirectory() / "lp.log"));
    EXPECT_EQ(desktop(), desktopBefore);
    // The file, the directory, and whatever else the pane lists are still three records, so no
    // command added or removed an entry.
    EXPECT_EQ(RecordNames(State().fileContainer).size(), 3u);
}

}  // namespace
