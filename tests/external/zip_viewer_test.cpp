// The zip viewer window on the whole program, with the machine's zip and
// unzip behind the stand-ins: the listing, viewing a member, the nested
// viewer, extracting, deleting, the comments and the saved positions,
// checked on disk and in the archive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "external/zip_listing_parser.h"
#include "external/zip_record.h"
#include "hlp/help_test_hooks.h"
#include "hlp/help_window.h"
#include "launch_fixture.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

namespace fs = std::filesystem;
using pm::testhooks::FindDescendant;
using pm::testhooks::TopLevelWindows;
using pm::testhooks::WindowText;

// Command and window ids that the tests post to the program or look up in its windows. Each must
// equal the id the program itself uses, or a posted command does nothing and a lookup returns a
// null handle.
constexpr USHORT kForceZipViewer = 4306;
constexpr USHORT kViewFile = 264;
constexpr USHORT kExtractWithoutPath = 265;
constexpr USHORT kShowComment = 266;
constexpr USHORT kQuit = 267;
constexpr USHORT kDeleteFile = 270;
constexpr USHORT kExtractWithPath = 271;
constexpr ULONG kContainerId = 263;
constexpr ULONG kStatusLineId = 262;
constexpr ULONG kTitleLineId = 261;
constexpr ULONG kCommentEditId = 101;
constexpr USHORT kFileContainerId = 302;

// Reads the whole file as raw bytes. A missing file gives an empty string, so a content check then
// fails as a mismatch instead of throwing.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ZipViewerTest : public launchtest::LaunchTest {
  protected:
    // Every test starts with C:\work as the source and D:\out as the destination. Both profile
    // strings are set before any test body calls StartProgram.
    void SetUp() override {
        MakeDirectory("c/work");
        MakeDirectory("d/out");
        PutProfileString("DSource", "C:\\work");
        PutProfileString("DDestination", "D:\\out");
    }

    // Work("") ends in a trailing separator, because appending an empty path adds one. InWork
    // relies on this when it cds into the directory itself.
    fs::path Work(const std::string& name) const { return DriveRoot('C') / "work" / name; }
    fs::path Tool(const std::string& name) const { return DriveRoot('C') / "tools" / name; }
    // The tests build the program's temporary file names from this process's id, such as
    // ziptemp.<pid> and bvtemp.<pid>.
    std::string Pid() const { return std::to_string(getpid()); }

    // Runs a shell command in C:\work (making the test's archives).
    void InWork(const std::string& command) const {
        // Output is thrown away and only the exit status is checked. ASSERT_EQ inside a void
        // helper returns from the helper only, so the calling test carries on after a failed
        // archive build.
        std::string line = "cd '" + Work("").string() + "' && " + command + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
    }
    std::vector<std::string> ArchiveMembers(const std::string& archive) const {
        // With -Z1, unzip prints one bare member name per line. Errors go to /dev/null, so a
        // missing or broken archive gives an empty list.
        std::string command = "unzip -Z1 '" + Work(archive).string() + "' 2>/dev/null";
        std::vector<std::string> names;
        FILE* pipe = popen(command.c_str(), "r");
        char line[1024];
        while (pipe != nullptr && fgets(line, sizeof line, pipe) != nullptr) {
            std::string name(line);
            // Drops the newline that fgets keeps at the end of each line.
            names.push_back(name.substr(0, name.size() - 1));
        }
        if (pipe != nullptr)
            pclose(pipe);
        return names;
    }

    // A viewer that logs its arguments and keeps a copy of the file it got.
    fs::path WriteCopyingViewer(const std::string& name) const {
        fs::path script = Tool(name);
        fs::create_directories(script.parent_path());
        // On each call the script appends its arguments as one line to <script>.log, each wrapped
        // in angle brackets. It also copies the file named by its first argument to <script>.copy.
        // A call with /s/bvtemp.7 therefore adds "</s/bvtemp.7>" and a newline to the log.
        std::ofstream(script) << "#!/bin/sh\nprintf '<%s>' \"$@\" >> \"$0.log\"; echo >> "
                                 "\"$0.log\"\ncat \"$1\" > \"$0.copy\"\n";
        // owner_all replaces all permission bits with read, write and execute for the owner, which
        // is enough for the program to run the script.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    // A window counts only if it is top-level, titled "Zip Viewer" and visible, so a hidden or
    // destroyed viewer drops out of the list.
    std::vector<HWND> Viewers() const {
        std::vector<HWND> viewers;
        for (HWND window : TopLevelWindows()) {
            if (WindowText(window) == "Zip Viewer" && WinIsWindowVisible(window))
                viewers.push_back(window);
        }
        return viewers;
    }

    // Force Zip Viewer on an archive of C:\work; returns the new viewer once
    // both listings have been read. A comment window is closed after its
    // text is kept in `shownComment_`.
    HWND OpenViewer(const std::string& archive, bool hasComment = false) {
        // Takes a snapshot before opening, so NewViewer can find the one window that was added.
        std::vector<HWND> before = Viewers();
        Mark({archive});
        PostCommand(kForceZipViewer);
        // Opening runs two programs, one per listing, so the running total of ended programs goes
        // up by two before the wait.
        ends_ += 2;
        WaitForProgramEnds(ends_);
        // The comment window opens by itself for an archive that has a comment. It is closed here
        // so it is not lying over the viewer during later steps.
        if (hasComment)
            shownComment_ = CloseCommentWindow();
        return NewViewer(before);
    }
    // Expects exactly one viewer more than in `before` and returns the first window that is not in
    // it. It returns NULLHANDLE when none is new, and callers catch that with ASSERT_NE.
    HWND NewViewer(const std::vector<HWND>& before) {
        Idle();
        std::vector<HWND> viewers = Viewers();
        EXPECT_EQ(viewers.size(), before.size() + 1);
        for (HWND viewer : viewers) {
            if (std::find(before.begin(), before.end(), viewer) == before.end())
                return viewer;
        }
        return NULLHANDLE;
    }
    // The program started, with the boxes of its start-up forgotten.
    void StartProgram() {
        Start();
        Idle();
        // Resetting the hooks after start-up keeps start-up boxes out of later ShownMessageBoxes
        // checks. Any box a test has not arranged an answer for is answered with Cancel.
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    }
    std::string CloseCommentWindow() {
        Idle();
        HWND window = pm::testhooks::FindTopLevelWindow("Zip File Comment");
        EXPECT_NE(window, NULLHANDLE);
        // The failure is already recorded by EXPECT_NE, and the empty string then fails any
        // comparison with an expected comment.
        if (window == NULLHANDLE)
            return "";
        // Reads at most 4095 characters of the comment edit control, plus the terminator.
        char text[4096] = "";
        WinQueryWindowText(FindDescendant(window, kCommentEditId), sizeof text, text);
        // The close is posted, so it happens during the following Idle. The check after it
        // confirms that the window is gone.
        WinPostMsg(window, WM_CLOSE, nullptr, nullptr);
        Idle();
        EXPECT_EQ(pm::testhooks::FindTopLevelWindow("Zip File Comment"), NULLHANDLE);
        return text;
    }
    void ViewerCommand(HWND viewer, USHORT command) {
        // The command goes to the frame's client window as a menu command, with the pointer flag
        // FALSE. Idle lets the client handle it before the helper returns.
        WinPostMsg(WinWindowFromID(viewer, FID_CLIENT), WM_COMMAND, MPFROMSHORT(command),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        Idle();
    }
    // A command that starts one program, once that program has ended.
    void ViewerCommandAndWait(HWND viewer, USHORT command) {
        ViewerCommand(viewer, command);
        // ends_ holds the total number of program ends so far, so pre-incrementing it waits for
        // exactly one more end.
        WaitForProgramEnds(++ends_);
    }
    HWND Container(HWND viewer) const { return FindDescendant(viewer, kContainerId); }
    // Walks the rows in display order, from CMA_FIRST through CMA_NEXT, until the query returns
    // null. AsZipRecord turns each RECORDCORE pointer into its ZipRecord.
    std::vector<ZipRecord*> Records(HWND viewer) const {
        std::vector<ZipRecord*> records;
        HWND container = Container(viewer);
        auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(
            Send(container, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
        while (record != nullptr) {
            records.push_back(AsZipRecord(record));
            record = static_cast<PRECORDCORE>(
                PVOIDFROMMR(Send(container, CM_QUERYRECORD, MPFROMP(record),
                                 MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
        }
        return records;
    }
    // Takes a pointer to a PSZ member such as &ZipRecord::nameRef and copies that field from every
    // row, in display order.
    std::vector<std::string> Column(HWND viewer, PSZ ZipRecord::*field) const {
        std::vector<std::string> texts;
        for (ZipRecord* record : Records(viewer))
            texts.emplace_back(record->*field);
        return texts;
    }
    // Matches the name exactly, case included, so only the spelled twin of a case pair is picked.
    // An unknown name records a failure and selects nothing.
    void Select(HWND viewer, const std::string& member) {
        for (ZipRecord* record : Records(viewer)) {
            if (record->nameRef == member) {
                Send(Container(viewer), CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
                     MPFROM2SHORT(TRUE, CRA_SELECTED));
                return;
            }
        }
        ADD_FAILURE() << "no member " << member;
    }
    void Quit(HWND viewer) {
        ViewerCommand(viewer, kQuit);
        // Waits on the unchanged total, so quitting is not expected to start any program.
        WaitForProgramEnds(ends_);
    }

    pm::ScopedMessageBoxAnswers answers_;
    NOTIFYRECORDENTER enter_{};
    // Running total of program ends that the tests have waited for. Every wait passes this total,
    // not a count of new ends.
    size_t ends_ = 0;
    std::string shownComment_;
};

TEST_F(ZipViewerTest, ListsMembersSortedWithCommentsAndTotals) {
    MakeFile("c/work/b b.txt", "hello world\n");
    MakeFile("c/work/README", "x");
    MakeFile("c/work/readme", "yy");
    MakeFile("c/work/Alpha", "zzz");
    // -0 stores the files uncompressed, so the stored and compressed sizes are equal. The files
    // hold 12 + 1 + 2 + 3 = 18 bytes, which gives "18 Bytes Compressed to 18 Bytes (0%)".
    InWork("zip -q -0 t.zip 'b b.txt' README readme Alpha");
    // zip -c reads one comment line per named member from stdin. Only 'b b.txt' gets a comment, so
    // only row 1 has one.
    InWork("printf 'member comment\\n' | zip -c t.zip 'b b.txt'");
    // zip -z reads the archive comment from stdin. Here it has two lines, and both newlines stay
    // in the text shown.
    InWork("printf 'arch comment\\nline2\\n' | zip -z t.zip");
    StartProgram();
    HWND viewer = OpenViewer("t.zip", true);
    ASSERT_NE(viewer, NULLHANDLE);
    // The archive comment shows by itself once the listing is read.
    EXPECT_EQ(shownComment_, "arch comment\nline2\n");
    std::vector<std::string> names = Column(viewer, &ZipRecord::nameRef);
    ASSERT_EQ(names.size(), 4u);
    // Byte order would put README before "b b.txt", because uppercase letters come first. Alpha,
    // then "b b.txt", then the two readmes shows that the sort ignores case.
    EXPECT_EQ(names[0], "Alpha");
    EXPECT_EQ(names[1], "b b.txt");
    // Case twins sort as equals, in either order.
    EXPECT_TRUE(EqualFoldingCase(names[2], "readme") && names[2] != names[3]);
    EXPECT_EQ(Column(viewer, &ZipRecord::commentRef)[1], "member comment");
    EXPECT_EQ(WindowText(FindDescendant(viewer, kStatusLineId)),
              " 4 Files with 18 Bytes Compressed to 18 Bytes (0%)");
    EXPECT_EQ(WindowText(FindDescendant(viewer, kTitleLineId)), "C:\\work\\t.zip");
    // Both listings have been read and their file deleted.
    EXPECT_FALSE(fs::exists(StartDirectory() / ("ziptemp." + Pid())));

    // The comment window can also be reopened from the menu, and it shows the same archive comment
    // again.
    ViewerCommand(viewer, kShowComment);
    EXPECT_EQ(CloseCommentWindow(), "arch comment\nline2\n");
    Quit(viewer);
    EXPECT_TRUE(Viewers().empty());
}

TEST_F(ZipViewerTest, ViewsMembersWithTheViewerOfTheirExtension) {
    MakeFile("c/work/notes.TXT", "notes");
    MakeFile("c/work/DOC/README", "doc readme");
    MakeFile("c/work/OLD.DIR/README", "old readme");
    InWork("zip -q t.zip notes.TXT DOC/README OLD.DIR/README");
    WriteCopyingViewer("view0");
    WriteCopyingViewer("viewtxt");
    StartProgram();
    // Slot 0 serves members whose extension has no entry of its own, as the two README rows show.
    // The "txt" entry is appended and given its own program.
    State().settings.viewers.SetProgram(0, "C:\\tools\\view0");
    State().settings.viewers.SetProgram(State().settings.viewers.Append("txt"),
                                        "C:\\tools\\viewtxt");
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);

    struct Case {
        const char* member;
        const char* viewer;
        const char* file;  // in the start directory, after the process id
        const char* content;
    };
    const Case cases[] = {
        {"notes.TXT", "viewtxt", ".TXT", "notes"},
        // Only the last path component gives an extension.
        {"DOC/README", "view0", "", "doc readme"},
        {"OLD.DIR/README", "view0", "", "old readme"},
    };
    fs::path previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Select(viewer, c.member);
        // Viewing runs two programs in turn, the extraction and then the viewer, and each gets its
        // own wait.
        ViewerCommandAndWait(viewer, kViewFile);  // the extraction
        WaitForProgramEnds(++ends_);              // the viewer
        fs::path file = StartDirectory() / ("bvtemp." + Pid() + c.file);
        EXPECT_EQ(Contents(Tool(c.viewer).string() + ".copy"), c.content);
        EXPECT_TRUE(fs::exists(file));
        // Viewing a member deletes the previous member's file first.
        if (!previous.empty() && previous != file) {
            EXPECT_FALSE(fs::exists(previous));
        }
        previous = file;
    }
    // view0 ran twice, for the two README rows. Each time it was given only the bare bvtemp.<pid>
    // path, so the log has one line per call.
    EXPECT_EQ(Contents(Tool("view0").string() + ".log"),
              "<" + (StartDirectory() / ("bvtemp." + Pid())).string() + ">\n" + "<" +
                  (StartDirectory() / ("bvtemp." + Pid())).string() + ">\n");
    Quit(viewer);
    // Closing deletes the last member's file.
    EXPECT_FALSE(fs::exists(previous));
}

TEST_F(ZipViewerTest, NestedViewerGoesOneLevelDeep) {
    MakeFile("c/work/inner.txt", "inner");
    // There are three levels. t.zip holds LIB.ZIP, which holds inner.txt and deep.zip, which holds
    // inner.txt again.
    InWork(
        "zip -q deep.zip inner.txt && zip -q LIB.ZIP inner.txt deep.zip && zip -q t.zip LIB.ZIP");
    StartProgram();
    HWND outer = OpenViewer("t.zip");
    ASSERT_NE(outer, NULLHANDLE);
    Select(outer, "LIB.ZIP");
    ViewerCommandAndWait(outer, kViewFile);  // the extraction
    // After extracting LIB.ZIP, the nested viewer reads its own two listings before it appears.
    ends_ += 2;                              // the nested viewer's listings
    WaitForProgramEnds(ends_);
    // Passing {outer} as the earlier set makes the nested viewer the one new window.
    HWND nested = NewViewer({outer});
    ASSERT_NE(nested, NULLHANDLE);
    EXPECT_EQ(Column(nested, &ZipRecord::nameRef),
              (std::vector<std::string>{"deep.zip", "inner.txt"}));
    // The extracted archive keeps the member's uppercase .ZIP extension in its temporary name.
    fs::path nestedArchive = StartDirectory() / ("bvtemp." + Pid() + ".ZIP");
    EXPECT_TRUE(fs::exists(nestedArchive));

    // The refusal box is arranged before the command, and the plain ViewerCommand is used because
    // no program runs.
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("SORRY!"), MBID_CANCEL);
    Select(nested, "deep.zip");
    ViewerCommand(nested, kViewFile);
    ASSERT_TRUE(pm::WaitForAnsweredMessageBoxes(1));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't go deeper\n");
    // Only the button and icon bits are compared, so other style bits may differ.
    EXPECT_EQ(boxes[0].style & (MB_CANCEL | MB_WARNING), MB_CANCEL | MB_WARNING);
    EXPECT_TRUE(boxes[0].expected);

    Quit(nested);
    // Closing the nested viewer leaves the outer viewer open and deletes the extracted archive.
    EXPECT_EQ(Viewers(), std::vector<HWND>{outer});
    EXPECT_FALSE(fs::exists(nestedArchive));
    Quit(outer);
    EXPECT_TRUE(Viewers().empty());
}

TEST_F(ZipViewerTest, ExtractsWithAndWithoutTheArchivedPath) {
    MakeFile("c/work/DOC/README", "doc readme");
    MakeFile("c/work/top.txt", "top");
    MakeFile(
        "c/work/c\x01"
        "d.txt",
        "control");
    // The shell's printf builds the same escaped name that MakeFile wrote, so zip archives the
    // file just created.
    InWork("zip -q t.zip DOC/README top.txt \"$(printf 'c\\001d.txt')\"");
    StartProgram();
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    // A name an OS/2 name cannot hold shows with the mapped character.
    const std::string mapped =
        "c\xEF\x80\x81"
        "d.txt";
    // The row is shown under the mapped spelling, and Select further down has to use that
    // spelling.
    EXPECT_EQ(Column(viewer, &ZipRecord::nameRef),
              (std::vector<std::string>{mapped, "DOC/README", "top.txt"}));

    Select(viewer, "DOC/README");
    // Without the path, the member goes straight into D:\out. With the path, the DOC directory is
    // created under D:\out first.
    ViewerCommandAndWait(viewer, kExtractWithoutPath);
    EXPECT_EQ(Contents(DriveRoot('D') / "out" / "README"), "doc readme");
    ViewerCommandAndWait(viewer, kExtractWithPath);
    EXPECT_EQ(Contents(DriveRoot('D') / "out" / "DOC" / "README"), "doc readme");
    // ... and it lands under the same name as on the disk it came from.
    Select(viewer, mapped);
    ViewerCommandAndWait(viewer, kExtractWithoutPath);
    EXPECT_EQ(Contents(DriveRoot('D') / "out" /
                       "c\x01"
                       "d.txt"),
              "control");
    Quit(viewer);
}

TEST_F(ZipViewerTest, ExtractsIntoARootDestination) {
    // The destination is a bare drive root that ends in a backslash. The member must land directly
    // at D:\top.txt.
    PutProfileString("DDestination", "D:\\");
    MakeFile("c/work/top.txt", "top");
    InWork("zip -q t.zip top.txt");
    StartProgram();
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    Select(viewer, "top.txt");
    ViewerCommandAndWait(viewer, kExtractWithoutPath);
    EXPECT_EQ(Contents(DriveRoot('D') / "top.txt"), "top");
    Quit(viewer);
}

TEST_F(ZipViewerTest, DeleteRemovesTheRowAtOnceAndTheMemberFromTheArchive) {
    MakeFile("c/work/keep.txt", "k");
    // The name holds a space and brackets, so the archive tool must be given the exact member
    // name.
    MakeFile("c/work/go [1].txt", "g");
    InWork("zip -q t.zip keep.txt 'go [1].txt'");
    StartProgram();
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    Select(viewer, "go [1].txt");
    ViewerCommand(viewer, kDeleteFile);
    // The row is gone before the deleting program has ended. The archive itself is checked only
    // after the wait.
    EXPECT_EQ(Column(viewer, &ZipRecord::nameRef), std::vector<std::string>{"keep.txt"});
    WaitForProgramEnds(++ends_);
    EXPECT_EQ(ArchiveMembers("t.zip"), std::vector<std::string>{"keep.txt"});
    Quit(viewer);
}

TEST_F(ZipViewerTest, ArchiveWithoutCommentSaysSo) {
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q t.zip a.txt");
    StartProgram();
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    ViewerCommand(viewer, kShowComment);
    EXPECT_EQ(CloseCommentWindow(), "There is no comment for this zip file!");
    Quit(viewer);
}

TEST_F(ZipViewerTest, EmptyAndDamagedArchivesLeaveAnEmptyViewer) {
    MakeFile("c/work/one", "1");
    // Adding the only member and then deleting it leaves a valid archive with no members.
    InWork("zip -q empty.zip one && zip -q -d empty.zip one");
    MakeFile("c/work/bad.zip", "this is no archive\n");
    StartProgram();
    HWND viewer = OpenViewer("empty.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    EXPECT_TRUE(Records(viewer).empty());
    EXPECT_EQ(WindowText(FindDescendant(viewer, kStatusLineId)),
              " 0 Files with 0 Bytes Compressed to 0 Bytes (0%)");
    Quit(viewer);

    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Zip File Error!"), MBID_OK);
    Mark({"bad.zip"});
    PostCommand(kForceZipViewer);
    // Unlike a normal open, which waits for two program ends, this waits for only one.
    WaitForProgramEnds(++ends_);  // only the first listing runs
    ASSERT_TRUE(pm::WaitForAnsweredMessageBoxes(1));
    pm::MessageBoxRecord box = pm::ShownMessageBoxes().at(0);
    EXPECT_TRUE(box.text.starts_with(
        "Not a proper zip file or error\nin zip file.  Advise testing zip file.\n\n"))
        << box.text;
    // The unarchiver's own words follow.
    EXPECT_NE(box.text.find("End-of-central-directory signature not found"), std::string::npos)
        << box.text;
    // The viewer still opens after the box is answered, with no rows.
    Idle();
    ASSERT_EQ(Viewers().size(), 1u);
    EXPECT_TRUE(Records(Viewers()[0]).empty());
    Quit(Viewers()[0]);
}

TEST_F(ZipViewerTest, UnmakeableListingFileIsReported) {
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q t.zip a.txt");
    // A directory sits at the listing file's path, so the program cannot create ziptemp.<pid>.
    fs::create_directories(StartDirectory() / ("ziptemp." + Pid()));
    StartProgram();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_OK);
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("UnZip Error!"), MBID_OK);
    Mark({"t.zip"});
    PostCommand(kForceZipViewer);
    // Both boxes appear one after the other, and no viewer remains once they are answered.
    ASSERT_TRUE(pm::WaitForAnsweredMessageBoxes(2));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    EXPECT_EQ(boxes[0].text, "Can't open temporary file\n");
    EXPECT_EQ(boxes[1].text,
              "Could not find UNZIP.EXE.\nCheck ARCHIVER path in Settings Notebook.");
    Idle();
    EXPECT_TRUE(Viewers().empty());
}

TEST_F(ZipViewerTest, EnterOnAnArchiveOpensTheViewer) {
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q t.zip a.txt");
    StartProgram();
    FileRecord* record = FindRecord(State().fileContainer, "t.zip");
    ASSERT_NE(record, nullptr);
    // Posted, so that the test goes on while the viewer runs; kept alive here.
    enter_ = NOTIFYRECORDENTER{State().fileContainer, TRUE, &record->core};
    // Sent as the file container would report Enter on a row, with that container's id in the low
    // word.
    WinPostMsg(State().client, WM_CONTROL, MPFROM2SHORT(kFileContainerId, CN_ENTER),
               MPFROMP(&enter_));
    ends_ += 2;
    WaitForProgramEnds(ends_);
    std::vector<HWND> viewers = Viewers();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(WindowText(FindDescendant(viewers[0], kTitleLineId)), "C:\\work\\t.zip");
    Quit(viewers[0]);
    EXPECT_TRUE(Viewers().empty());
}

// Two viewers opened from the main window: each ends its own loop when its
// own window closes, whichever closes first.
TEST_F(ZipViewerTest, ViewersClosedInAnyOrderEndTheirOwnLoops) {
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q one.zip a.txt && zip -q two.zip a.txt");
    StartProgram();
    // The second viewer is opened while the first is still running.
    HWND first = OpenViewer("one.zip");
    HWND second = OpenViewer("two.zip");
    ASSERT_NE(first, NULLHANDLE);
    ASSERT_NE(second, NULLHANDLE);
    Quit(first);
    EXPECT_EQ(Viewers(), std::vector<HWND>{second});
    EXPECT_EQ(Column(second, &ZipRecord::nameRef), std::vector<std::string>{"a.txt"});
    Quit(second);
    EXPECT_TRUE(Viewers().empty());
    // Each window is destroyed once its own loop has returned.
    EXPECT_FALSE(WinIsWindow(State().hab, first));
    EXPECT_FALSE(WinIsWindow(State().hab, second));
}

// F1 in the viewer shows the viewer's own panel, not the main window's.
TEST_F(ZipViewerTest, F1ShowsTheViewersHelp) {
    std::ifstream shipped(BREVANTO_HELP_LIBRARY_SOURCE);
    // The help library built from the source tree is copied to c/start before start-up. The
    // ASSERT_NE below checks that a help instance was created.
    MakeFile("c/start/Brevanto.hlp", std::string(std::istreambuf_iterator<char>(shipped), {}));
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q t.zip a.txt");
    StartProgram();
    ASSERT_NE(State().helpInstance, NULLHANDLE);
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);

    pm::testhooks::PressKey(VK_F1);
    Idle();

    std::optional<hlp::HelpWindowView> shown = hlp::QueryHelpWindow(State().helpInstance);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "The Zip Viewer");
    pm::testhooks::PressKey(VK_ESC);
    Idle();
    // Esc closes the help window, and QueryHelpWindow then returns an empty optional.
    EXPECT_FALSE(hlp::QueryHelpWindow(State().helpInstance));
    Quit(viewer);
}

TEST_F(ZipViewerTest, PositionsAreStoredAndRestored) {
    MakeFile("c/work/a.txt", "a");
    InWork("zip -q t.zip a.txt");
    StartProgram();
    HWND viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    // Moves the viewer to (40, 50) and resizes it to 610 by 420. The next viewer on the same
    // archive must come back with exactly those four values.
    WinSetWindowPos(viewer, NULLHANDLE, 40, 50, 610, 420, SWP_MOVE | SWP_SIZE);
    Idle();
    Quit(viewer);
    viewer = OpenViewer("t.zip");
    ASSERT_NE(viewer, NULLHANDLE);
    SWP place{};
    WinQueryWindowPos(viewer, &place);
    EXPECT_EQ(std::vector<LONG>({place.x, place.y, place.cx, place.cy}),
              std::vector<LONG>({40, 50, 610, 420}));
    Quit(viewer);
}

}  // namespace
