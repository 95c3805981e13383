// Zip, unzip, unzip to a new directory and test, from the menus of the whole
// program: the command lines with a recording archiver, then the machine's
// own zip and unzip through the stand-ins.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "external/zip_dialog.h"
#include "launch_fixture.h"
#include "panels/container_pane.h"
#include "panels/container_queries.h"
#include "panels/status_lines.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "resources/program_resources.h"

namespace {

namespace fs = std::filesystem;
using pm::dialog::testing::PressButton;
using pm::dialog::testing::SetControlText;
using pm::dialog::testing::WaitForDialog;

// Menu command ids that PostCommand posts, and Command issues, to the program's client window as
// WM_COMMAND.
constexpr USHORT kTestZip = 4303;
constexpr USHORT kZip = 4304;
constexpr USHORT kUnzip = 4305;
constexpr USHORT kUnzipToNewDirectory = 4313;
constexpr USHORT kRefresh = 4009;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test starts from a C:\src tree and an empty D:\OUT. The tree holds three small text files
// and a nested AB\deep\x.bin. The profile opens the panes on C:\src and D:\, and the test adds its
// own profile entries before calling Start.
class ArchiveTest : public launchtest::LaunchTest {
  protected:
    void SetUp() override {
        MakeDirectory("c/src/AB/deep");
        MakeFile("c/src/one.txt", "1");
        MakeFile("c/src/two.txt", "22");
        MakeFile("c/src/three.txt", "333");
        MakeFile("c/src/AB/deep/x.bin", "xx");
        MakeDirectory("d/OUT");
        PutProfileString("DSource", "C:\\src");
        PutProfileString("DDestination", "D:\\");
    }

    // Host path of an outside program; the profile names the same file as C:\tools\<name>, so the
    // program starts the script written here.
    fs::path Tool(const std::string& name) const { return DriveRoot('C') / "tools" / name; }
    // Host path for a path on a drive. The program hands file and archive names to the archiver in
    // this form, so expected arguments are built with it.
    fs::path Host(char drive, const std::string& relative) const {
        return DriveRoot(drive) / relative;
    }

    // Zip File(s) with this name typed and accepted; the dialog stays for
    // the archiver's end unless the test says otherwise.
    HWND Zip(const std::string& name) {
        // Posted rather than sent, so this call returns while the program runs the name dialog,
        // and WaitForDialog can find it.
        PostCommand(kZip);
        HWND dialog = WaitForDialog(resources::kZipNameDialogId);
        EXPECT_NE(dialog, NULLHANDLE);
        // The failure is already recorded; returning NULLHANDLE makes a later DialogOpen check
        // false.
        if (dialog == NULLHANDLE)
            return NULLHANDLE;
        SetControlText(dialog, resources::kZipNameFieldId, name);
        PressButton(dialog, resources::kZipAcceptButtonId);
        return dialog;
    }
    bool DialogOpen(HWND dialog) { return WinIsWindow(State().hab, dialog); }
    std::vector<std::string> Logged(const fs::path& tool) const { return LogLines(tool); }
};

// Each case marks one directory entry. The archiver gets -rS, the archive on the destination and
// the directory as <dir>\*, where "..\" stands for the shown directory itself. So "Parent" with
// destination D:\OUT gives D:\OUT\BACKUP and C:\src\*.
TEST_F(ArchiveTest, ZipCommandLinesByWhatIsMarked) {
    WriteRecorder(Tool("zip"));
    PutProfileString("Archiver", "C:\\tools\\zip");
    struct Case {
        const char* name;
        std::vector<std::string> marked;
        const char* destination;
        std::vector<std::string> arguments;  // after the options
    };
    const Case cases[] = {
        {"AB", {"AB\\"}, "D:\\", {"-rS", Host('D', "BACKUP"), Host('C', "src/AB/*")}},
        {"Parent", {"..\\"}, "D:\\OUT", {"-rS", Host('D', "OUT/BACKUP"), Host('C', "src/*")}},
    };
    Start();
    // The fixture's count of ended programs is never reset, so each case waits for one more end
    // than the one before.
    size_t ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().destinationPath = c.destination;
        // Removing the log leaves exactly the recorder's two lines for this case: the working
        // directory, then the arguments.
        fs::remove(Tool("zip").string() + ".log");
        Mark(c.marked);
        HWND dialog = Zip("BACKUP");
        WaitForProgramEnds(++ends);
        // The dialog waits for the archiver and is closed by its end.
        EXPECT_FALSE(DialogOpen(dialog));
        std::vector<std::string> lines = Logged(Tool("zip"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], Arguments(c.arguments));
        // The archiver runs in the directory the test started the program in.
        EXPECT_TRUE(fs::equivalent(lines[0], StartDirectory()));
        EXPECT_FALSE(Marked(c.marked.front()));
    }
}

TEST_F(ArchiveTest, NothingMarkedAsksBeforeZippingTheWholeDrive) {
    WriteRecorder(Tool("zip"));
    PutProfileString("Archiver", "C:\\tools\\zip");
    PutProfileString("DDestination", "D:\\");
    Start();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ZIP QUERY!"), MBID_CANCEL);
    HWND dialog = Zip("ALL");
    // Idle rather than WaitForProgramEnds: after Cancel no program starts, so no end would ever
    // arrive.
    Idle();
    EXPECT_FALSE(DialogOpen(dialog));
    EXPECT_TRUE(Logged(Tool("zip")).empty());

    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ZIP QUERY!"), MBID_OK);
    Zip("ALL");
    WaitForProgramEnds(1);
    std::vector<std::string> lines = Logged(Tool("zip"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Arguments({"-rS", Host('D', "ALL"), Host('C', "*")}));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text,
              "No Files or Directories were selected.\nDo you want to Zip the entire Drive?");
}

// With files marked, the archiver gets only -@ joined with the ArchiverParms text, then the
// archive path. The names come on its standard input, which the recorder saves. For example, "-j8"
// gives <-@j8> and "" gives <-@>.
TEST_F(ArchiveTest, MarkedFilesAreListedForTheArchiverAndTheListGoesAtItsEnd) {
    WriteRecorder(Tool("zip"), true);
    PutProfileString("Archiver", "C:\\tools\\zip");
    PutProfileString("DDestination", "D:\\");
    struct Case {
        const char* parameters;
        std::string expected;
    } cases[] = {
        {"-j8", Arguments({"-@j8", Host('D', "BACKUP")})},
        {"", Arguments({"-@", Host('D', "BACKUP")})},
    };
    size_t ends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameters);
        PutProfileString("ArchiverParms", c.parameters);
        fs::remove(Tool("zip").string() + ".log");
        // The program is started anew for each case, after ArchiverParms is written, and closed at
        // the end of the case.
        Start();
        Mark({"one.txt", "two.txt", "three.txt"});
        Zip("BACKUP");
        WaitForProgramEnds(++ends);
        std::vector<std::string> lines = Logged(Tool("zip"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
        // Item order, as the pane lists them.
        std::string expectedList;
        // Each marked text file is one single-quoted line, such as 'C:\src\one.txt', in the order
        // the pane holds the records; the unmarked AB directory is skipped.
        for (const std::string& name : RecordNames(State().fileContainer)) {
            if (name.ends_with(".txt"))
                expectedList += "'C:\\src\\" + name + "'\n";
        }
        EXPECT_EQ(Contents(Tool("zip").string() + ".input"), expectedList);
        // The list file, named bvlist. with the process id, is gone once the archiver has ended.
        EXPECT_FALSE(fs::exists(StartDirectory() / ("bvlist." + std::to_string(getpid()))));
        EXPECT_FALSE(Marked("one.txt"));
        Close();
    }
}

// The name list shows only regular files ending in .zip in any case, hidden ones included, in the
// order .hidden.zip, A.ZIP, b.zip. c.txt and the directory dir.zip are left out.
TEST_F(ArchiveTest, DialogListsTheArchivesOfTheDestinationToChooseFrom) {
    MakeFile("d/b.zip", "");
    MakeFile("d/A.ZIP", "");
    MakeFile("d/.hidden.zip", "");
    MakeFile("d/c.txt", "");
    MakeDirectory("d/dir.zip");
    Start();
    PostCommand(kZip);
    HWND dialog = WaitForDialog(resources::kZipNameDialogId);
    ASSERT_NE(dialog, NULLHANDLE);
    HWND list = WinWindowFromID(dialog, resources::kZipNameListId);
    std::vector<std::string> items;
    SHORT count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    for (SHORT i = 0; i < count; ++i) {
        char text[CCHMAXPATH] = {};
        // The first short is the item index; the second is the size of the buffer the text is
        // copied into.
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
        items.push_back(text);
    }
    EXPECT_EQ(items, (std::vector<std::string>{".hidden.zip", "A.ZIP", "b.zip"}));

    // Selecting item 2, b.zip, copies its name into the name field.
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    Idle();
    EXPECT_EQ(pm::dialog::testing::ControlText(dialog, resources::kZipNameFieldId), "b.zip");
    PressButton(dialog, resources::kZipCancelButtonId);
    Idle();
    EXPECT_FALSE(DialogOpen(dialog));
}

// The dialog closed from outside while the archiver runs: the list goes at
// once, yet the archiver, which has it open as its input, reads it whole.
TEST_F(ArchiveTest, ListFileGoesWithTheDialogClosedWhileTheArchiverRuns) {
    fs::path gate = DriveRoot('C').parent_path() / "gate";
    // A named pipe. The archiver script blocks reading from it until the test writes, which keeps
    // the archiver running while the dialog is closed.
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    fs::path zip = Tool("zip");
    fs::create_directories(zip.parent_path());
    // The script waits on the gate, then copies its standard input, the list of marked files, to
    // zip.input.
    std::ofstream(zip) << "#!/bin/sh\nread go < '" << gate.string() << "'\ncat > \"$0.input\"\n";
    fs::permissions(zip, fs::perms::owner_all);
    PutProfileString("Archiver", "C:\\tools\\zip");
    Start();
    Mark({"one.txt", "two.txt"});
    HWND dialog = Zip("BACKUP");
    fs::path listFile = StartDirectory() / ("bvlist." + std::to_string(getpid()));
    // The list file exists while the archiver is still running.
    ASSERT_TRUE(fs::exists(listFile));
    WinPostMsg(dialog, WM_CLOSE, nullptr, nullptr);
    Idle();
    EXPECT_FALSE(DialogOpen(dialog));
    EXPECT_FALSE(fs::exists(listFile));

    // Opening the pipe for writing meets the script's blocked read, and the written line lets it
    // go on to read its input.
    std::ofstream(gate) << "go\n";
    WaitForProgramEnds(1);
    EXPECT_EQ(Contents(zip.string() + ".input"), "'C:\\src\\one.txt'\n'C:\\src\\two.txt'\n");
}

// When the archiver cannot be found, the box quotes the profile's text and names the Archiver
// entry. No list file is left behind, and the dialog stays open until Cancel.
TEST_F(ArchiveTest, MissingArchiverIsNamedAndTheDialogStaysForCancel) {
    PutProfileString("Archiver", "NOZIP.EXE");
    Start();
    // Clears earlier records so the box this test causes is the last one shown; any box is
    // answered with OK.
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Mark({"one.txt"});
    HWND dialog = Zip("X");
    // Waits for the one box shown while the program handles the accept.
    ASSERT_TRUE(pm::WaitForAnsweredMessageBoxes(1));
    Idle();
    EXPECT_NE(pm::ShownMessageBoxes().back().text.find("\"NOZIP.EXE\""), std::string::npos);
    EXPECT_NE(pm::ShownMessageBoxes().back().text.find("Archiver"), std::string::npos);
    EXPECT_TRUE(DialogOpen(dialog));
    EXPECT_FALSE(fs::exists(StartDirectory() / ("bvlist." + std::to_string(getpid()))));
    PressButton(dialog, resources::kZipCancelButtonId);
    Idle();
    EXPECT_FALSE(DialogOpen(dialog));
}

// Unzip, test, and unzip to a new directory each start the unarchiver once. The log therefore has
// six lines, a working directory and an argument line per run, in that order.
TEST_F(ArchiveTest, UnpackCommandLines) {
    WriteRecorder(Tool("unzip"));
    PutProfileString("UnArchiver", "C:\\tools\\unzip");
    MakeFile("c/src/DATA.V2.ZIP", "not read");
    PutProfileString("DDestination", "D:\\");
    Start();
    Mark({"DATA.V2.ZIP"});
    Command(kUnzip);
    WaitForProgramEnds(1);
    // Marks are cleared after each command, so the archive is marked again before the next.
    Mark({"DATA.V2.ZIP"});
    Command(kTestZip);
    WaitForProgramEnds(2);
    // The destination is changed directly in the program's state, so the new directory goes under
    // D:\OUT.
    State().destinationPath = "D:\\OUT";
    Mark({"DATA.V2.ZIP"});
    Command(kUnzipToNewDirectory);
    WaitForProgramEnds(3);
    std::string archive = Host('C', "src/DATA.V2.ZIP");
    std::vector<std::string> lines = Logged(Tool("unzip"));
    ASSERT_EQ(lines.size(), 6u);
    // A root target, written D:\. so that its backslash cannot end the
    // quote, reaches the unarchiver as the drive's directory.
    EXPECT_EQ(lines[1], Arguments({"-j", archive, "-d", DriveRoot('D').string()}));
    EXPECT_EQ(lines[3], Arguments({"-tM", archive}));
    // The new directory takes the archive's name without its last extension, so DATA.V2.ZIP gives
    // DATA.V2. It exists once the unarchiver has run.
    EXPECT_EQ(lines[5], Arguments({"-j", archive, "-d", Host('D', "OUT/DATA.V2")}));
    EXPECT_TRUE(fs::is_directory(Host('D', "OUT/DATA.V2")));
    EXPECT_FALSE(Marked("DATA.V2.ZIP"));

    // The second time the directory exists: the message names it and
    // nothing starts.
    pm::ResetMessageBoxHooks();
    // The box is already recorded when Command returns, since the count is checked at once.
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Mark({"DATA.V2.ZIP"});
    Command(kUnzipToNewDirectory);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].text,
              "Can't Create Directory for file name\n\"DATA.V2\"\nIt may already exist!");
    // No further end and no new log lines: nothing was started.
    EXPECT_EQ(ProgramEnds(), 3u);
    EXPECT_EQ(Logged(Tool("unzip")).size(), 6u);
}

// Same for the unarchiver: the box quotes the profile text and names the UnArchiver entry.
TEST_F(ArchiveTest, MissingUnarchiverIsNamed) {
    PutProfileString("UnArchiver", "NOUNZIP.EXE");
    MakeFile("c/src/A.ZIP", "x");
    Start();
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Mark({"A.ZIP"});
    Command(kUnzip);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(pm::ShownMessageBoxes()[0].text.find("\"NOUNZIP.EXE\""), std::string::npos);
    EXPECT_NE(pm::ShownMessageBoxes()[0].text.find("UnArchiver"), std::string::npos);
}

// Every regular file below `root`, by relative path, with its bytes.
std::map<std::string, std::string> TreeContents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Directories are skipped, so only files form keys, e.g. "in ner/sp ace.txt".
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Contents(entry.path());
    }
    return files;
}

// Names with a blank, single and double quotes, a $( ) substitution, a leading dash and a
// semicolon go through the real zip and unzip. The tree must come back unchanged, and no command
// inside a name may run.
TEST_F(ArchiveTest, RealArchiveOfHostileNamesComesBackByteForByte) {
    const char* names[] = {"sp ace.txt",         "it's.txt", "dq\"x.txt",
                           "$(touch pwned).txt", "-rf.txt",  "semi;colon.txt"};
    MakeDirectory("c/src/tree/in ner");
    for (const char* name : names) {
        MakeFile(std::string("c/src/tree/") + name, std::string("content of ") + name);
        // The inner copies hold 1000 bytes of the name's first character, unlike the outer ones,
        // so swapped files would change the comparison.
        MakeFile(std::string("c/src/tree/in ner/") + name, std::string(1000, name[0]));
    }
    // Zipped into the source directory itself, so the pane shows the new
    // archive when the archiver ends.
    PutProfileString("DDestination", "C:\\src");
    // unzip's -o replaces existing files without asking.
    PutProfileString("UnArchiverParms", "-o");
    Start();
    Mark({"tree\\"});
    // The archive name itself begins with a dash and holds a blank, a semicolon and $(x); zip adds
    // .zip to it.
    Zip("-my arc;$(x)");
    WaitForProgramEnds(1);
    fs::path archive = Host('C', "src/-my arc;$(x).zip");
    ASSERT_TRUE(fs::exists(archive));
    // The pane lists the new archive, so the source directory was read again after the archiver
    // ended.
    ASSERT_NE(FindRecord(State().fileContainer, "-my arc;$(x).zip"), nullptr);

    // Listed by the machine's own unzip, then unpacked by the program into a
    // new directory named after it.
    std::string listing;
    // The path is single-quoted for the host shell; unzip -Z1 prints one member name per line.
    FILE* pipe = popen(("unzip -Z1 '" + archive.string() + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        listing.append(buffer, n);
    pclose(pipe);
    // Members keep their path below the drive root, src/tree/..., including the inner directory
    // with its blank.
    for (const char* name : names)
        EXPECT_NE(listing.find(std::string("src/tree/in ner/") + name), std::string::npos)
            << listing;

    State().destinationDrive = 4;
    State().destinationPath = "D:\\OUT";
    Mark({"-my arc;$(x).zip"});
    // Unpacks into D:\OUT\-my arc;$(x), the archive's name without .zip.
    Command(kUnzipToNewDirectory);
    WaitForProgramEnds(2);
    EXPECT_EQ(TreeContents(Host('D', "OUT/-my arc;$(x)/src/tree")),
              TreeContents(Host('C', "src/tree")));
    // A file named pwned would mean the $(touch pwned) in a name was run by a shell. It must
    // appear neither in the tree nor in the start directory.
    EXPECT_FALSE(fs::exists(Host('C', "src/tree/pwned")));
    EXPECT_FALSE(fs::exists(StartDirectory() / "pwned"));
}

// An archive made or unpacked into the directory the file pane shows: the
// list is read again in place, the cursor goes to the archive, and the
// selection line and the free space are written anew.
TEST_F(ArchiveTest, WorkDoneInTheShownDirectoryRefreshesItInPlace) {
    // The destination is the shown directory, so the archive and the unpacked files land in what
    // the file pane lists.
    PutProfileString("DDestination", "C:\\src");
    PutProfileString("UnArchiverParms", "-o");
    Start();
    AppState& state = State();
    auto expectRefreshed = [&](const std::string& cursorName) {
        Settle();
        FileRecord* cursor = CursoredRecord(state.fileContainer);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(std::string(cursor->displayName), cursorName);
        EXPECT_FALSE(Marked(cursorName));
        std::string line2 = Text(WinWindowFromID(state.frame, kStatusLine2Id));
        std::string count = std::to_string(RecordNames(state.fileContainer).size());
        // rfind at position 0 matches only a prefix, e.g. "Source: 5 File(s) using " for five
        // records.
        EXPECT_EQ(line2.rfind("Source: " + count + " File(s) using ", 0), 0u) << line2;
        std::string title = Text(state.treePane->TitleWindow());
        EXPECT_EQ(title.rfind("C:\\  ", 0), 0u) << title;
        EXPECT_NE(title.find(" bytes free"), std::string::npos) << title;
    };

    // A stale title that gets replaced proves the free space was written again.
    state.treePane->SetTitle("stale");
    Mark({"one.txt", "two.txt"});
    Zip("PACK");
    WaitForProgramEnds(1);
    ASSERT_TRUE(fs::exists(Host('C', "src/PACK.zip")));
    expectRefreshed("PACK.zip");

    // Unpacked here, a member removed meanwhile is listed again.
    fs::remove(Host('C', "src/one.txt"));
    // The removed file leaves the pane only through a refresh, so its return below can only come
    // from the reread after the unarchiver.
    Command(kRefresh);
    ASSERT_EQ(FindRecord(state.fileContainer, "one.txt"), nullptr);
    state.treePane->SetTitle("stale");
    Mark({"PACK.zip"});
    Command(kUnzip);
    WaitForProgramEnds(2);
    ASSERT_TRUE(fs::exists(Host('C', "src/one.txt")));
    EXPECT_NE(FindRecord(state.fileContainer, "one.txt"), nullptr);
    expectRefreshed("PACK.zip");
}

}  // namespace
