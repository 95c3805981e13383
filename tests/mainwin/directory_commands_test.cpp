// The commands the main window carries out itself, on the whole program:
// Mark All and UnMark All, selections of a range, Set Destination, Swap,
// Refresh, Refresh Volume Labels and Show Directory Tree Size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app_fixture.h"
#include "dos/drive_map.h"
#include "fileops/workers.h"
#include "panels/status_lines.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;

class MainCommandsTest : public testsupport::AppTest {
  protected:
    // C:\WORK holds a directory and three files of 100 bytes; D:\ one file.
    void MakeWork() {
        MakeDirectory("c/work/sub");
        MakeFile("c/work/sub/one.dat", std::string(10, 'x'));
        MakeFile("c/work/sub/two.dat", std::string(10, 'y'));
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            MakeFile(std::string("c/work/") + name, std::string(100, 'z'));
        MakeFile("d/on-d.txt", "d");
        PutProfileString("DSource", "C:\\WORK");
        PutProfileString("DDestination", "D:\\");
    }

    void StartInWork() {
        MakeWork();
        Start();
        WaitForWorkers();
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    }

    // Refills and cursor placements run on threads of their own.
    void WaitForWorkers() const {
        while (ShortWorkersRunning() != 0 || !State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }

    std::vector<std::string> Marked(HWND container) const {
        std::vector<std::string> names;
        PRECORDCORE record = nullptr;
        while ((record = static_cast<PRECORDCORE>(PVOIDFROMMR(Send(
                    container, CM_QUERYRECORDEMPHASIS,
                    record ? MPFROMP(record) : MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_SELECTED))))))
            names.push_back(AsFileRecord(record)->displayName);
        return names;
    }

    std::string Cursored() const {
        auto* record = static_cast<PRECORDCORE>(
            PVOIDFROMMR(Send(State().fileContainer, CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST),
                             MPFROMSHORT(CRA_CURSORED))));
        return record ? AsFileRecord(record)->displayName : "";
    }

    void SetEmphasis(HWND container, const std::string& name, ULONG emphasis) const {
        FileRecord* record = FindRecord(container, name);
        ASSERT_NE(record, nullptr) << name;
        Send(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(TRUE, static_cast<USHORT>(emphasis)));
    }

    // A click on a record's text, as the host delivers it, with Shift or not.
    void ClickRecord(const std::string& name, USHORT keyFlags) const {
        HWND container = State().fileContainer;
        FileRecord* record = FindRecord(container, name);
        ASSERT_NE(record, nullptr) << name;
        POINTL at = RecordTextCentre(container, &record->core);
        pm::testhooks::InjectMouse(container, at, pm::MouseAction::kMove, 0);
        pm::testhooks::InjectMouse(container, at, pm::MouseAction::kButtonDown, 1, keyFlags);
        pm::testhooks::InjectMouse(container, at, pm::MouseAction::kButtonUp, 1, keyFlags);
        Idle();
    }

    HWND OpenDialog(USHORT command, ULONG dialogId) const {
        WinPostMsg(State().client, WM_COMMAND, MPFROMSHORT(command),
                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
        HWND dialog = pm::dialog::testing::WaitForDialog(dialogId);
        Idle();
        return dialog;
    }

    std::string Line(ULONG id) const { return Text(WinWindowFromID(State().frame, id)); }
    AppState& State() const { return const_cast<MainCommandsTest*>(this)->AppTest::State(); }
};

TEST_F(MainCommandsTest, MarkAllMarksTheFilesAndUnMarkAllClearsEveryMark) {
    StartInWork();
    AppState& state = State();
    HWND files = state.fileContainer;
    Command(4007);
    EXPECT_EQ(Marked(files), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 3 of 5 Files selected using 300 of 300 bytes");

    // A directory the user marked keeps its mark and is counted with the rest.
    Command(108);
    SetEmphasis(files, "sub\\", CRA_SELECTED);
    Command(107);
    EXPECT_EQ(Marked(files).size(), 4u);
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 4 of 5 Files selected using 300 of 300 bytes");

    Command(4008);
    EXPECT_TRUE(Marked(files).empty());
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 5 File(s) using 300 bytes ");
}

TEST_F(MainCommandsTest, MarkAllAmongOnlyDirectoriesMarksNothing) {
    MakeDirectory("c/dirs/one");
    MakeDirectory("c/dirs/two");
    PutProfileString("DSource", "C:\\DIRS");
    Start();
    WaitForWorkers();
    Command(4007);
    EXPECT_TRUE(Marked(State().fileContainer).empty());
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 3 File(s) using 0 bytes ");
}

// A Shift+click marks the whole range; the line counts it once the click's
// notifications are through, and a Ctrl+click takes one record out again.
TEST_F(MainCommandsTest, RangeSelectionShowsItsTotals) {
    StartInWork();
    ClickRecord("a.txt", 0);
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 1 of 5 Files selected using 100 of 300 bytes");
    ClickRecord("c.txt", KC_SHIFT);
    EXPECT_EQ(Marked(State().fileContainer), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 3 of 5 Files selected using 300 of 300 bytes");
    ClickRecord("b.txt", KC_CTRL);
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 2 of 5 Files selected using 200 of 300 bytes");
}

// After the Move and Delete dialogs the line counts the marks that are left:
// the user's own after a cancel, none once the marked files are deleted.
TEST_F(MainCommandsTest, TheSelectionLineAfterMoveAndDelete) {
    StartInWork();
    SetEmphasis(State().fileContainer, "a.txt", CRA_SELECTED);
    SetEmphasis(State().fileContainer, "b.txt", CRA_SELECTED);
    HWND move = OpenDialog(4002, 900);
    ASSERT_NE(move, NULLHANDLE);
    WinPostMsg(move, WM_CLOSE, MPVOID, MPVOID);
    Idle();
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 2 of 5 Files selected using 200 of 300 bytes");

    HWND confirm = OpenDialog(4003, 600);
    ASSERT_NE(confirm, NULLHANDLE);
    pm::dialog::testing::PressButton(confirm, 602);  // Delete
    Idle();
    EXPECT_FALSE(std::filesystem::exists(DriveRoot('C') / "work/a.txt"));
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 3 File(s) using 100 bytes ");
}

// Swap makes the destination at a drive's root the source and the source the
// destination; swapping back returns the cursor to the record it was on.
TEST_F(MainCommandsTest, SwapWithTheRootOfADriveAndBack) {
    StartInWork();
    AppState& state = State();
    SetEmphasis(state.fileContainer, "b.txt", CRA_CURSORED);
    Command(112);
    WaitForWorkers();
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_EQ(state.sourcePath, "D:\\");
    EXPECT_EQ(Text(state.fileTitle), "D:\\");
    EXPECT_EQ(Text(state.treeTitle).rfind("D:\\  ", 0), 0u) << Text(state.treeTitle);
    EXPECT_EQ(state.destinationDrive, kDriveC);
    EXPECT_EQ(state.destinationPath, "C:\\WORK");
    EXPECT_EQ(Line(kStatusLine1Id).rfind("Destination: C:\\WORK ", 0), 0u);
    EXPECT_NE(FindRecord(state.fileContainer, "on-d.txt"), nullptr);
    EXPECT_TRUE(WinIsWindowVisible(state.fileContainer));

    Command(4603);
    WaitForWorkers();
    EXPECT_EQ(state.sourcePath, "C:\\WORK");
    EXPECT_EQ(state.destinationPath, "D:\\");
    EXPECT_EQ(Cursored(), "b.txt");
}

// Set Destination makes the source the destination and remembers the
// cursored record, to which a later Swap returns.
TEST_F(MainCommandsTest, SetDestinationKeepsTheCursorForTheNextSwap) {
    StartInWork();
    AppState& state = State();
    SetEmphasis(state.fileContainer, "c.txt", CRA_CURSORED);
    Command(4602);
    EXPECT_EQ(state.destinationDrive, kDriveC);
    EXPECT_EQ(state.destinationPath, "C:\\WORK");
    EXPECT_EQ(Line(kStatusLine1Id).rfind("Destination: C:\\WORK ", 0), 0u);
    SetEmphasis(state.fileContainer, "a.txt", CRA_CURSORED);
    Command(4603);
    WaitForWorkers();
    EXPECT_EQ(state.sourcePath, "C:\\WORK");
    EXPECT_EQ(Cursored(), "c.txt");
}

// Swap changes nothing when the destination is gone: the error box says so.
TEST_F(MainCommandsTest, SwapToADestinationThatIsGoneChangesNothing) {
    MakeDirectory("c/gone");
    MakeWork();
    PutProfileString("DDestination", "C:\\GONE");
    Start();
    WaitForWorkers();
    AppState& state = State();
    std::filesystem::remove(DriveRoot('C') / "gone");
    pm::ResetMessageBoxHooks();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("ERROR!"), MBID_OK);
    Command(4603);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].title, "ERROR!");
    EXPECT_EQ(state.sourcePath, "C:\\WORK");
    EXPECT_EQ(state.destinationPath, "C:\\GONE");
    EXPECT_NE(FindRecord(state.fileContainer, "a.txt"), nullptr);
}

// Swap with the destination's drive not ready does nothing and says nothing.
TEST_F(MainCommandsTest, SwapWithADriveNotReadyDoesNothing) {
    StartInWork();
    AppState& state = State();
    TakeMediumOutOfD();
    Command(4603);
    EXPECT_EQ(state.sourcePath, "C:\\WORK");
    EXPECT_EQ(state.destinationPath, "D:\\");
    EXPECT_TRUE(pm::ShownMessageBoxes().empty());
}

// Refresh lists what changed on disk, puts the cursor back, and builds the
// drive bar anew for the drives present now, in the bars' orientation.
TEST_F(MainCommandsTest, RefreshRebuildsTheDriveBarInItsOrientation) {
    StartInWork();
    AppState& state = State();
    Command(101);
    ASSERT_EQ(state.settings.toolBarPos & 0x01, 0x01u);
    SetEmphasis(state.fileContainer, "b.txt", CRA_CURSORED);
    MakeFile("c/work/new.txt", "n");
    std::filesystem::create_directories(DriveRoot('C').parent_path() / "e");
    setenv("BREVANTO_DRIVES",
           ("C=" + DriveRoot('C').string() + ";D=" + DriveRoot('D').string() +
            ";E=" + (DriveRoot('C').parent_path() / "e").string())
               .c_str(),
           1);
    dos::ReloadDriveMap();
    Command(116);
    WaitForWorkers();
    EXPECT_NE(FindRecord(state.fileContainer, "new.txt"), nullptr);
    EXPECT_EQ(Cursored(), "b.txt");
    EXPECT_EQ(Line(kStatusLine2Id), "Source: 6 File(s) using 301 bytes ");
    ASSERT_EQ(state.layout.driveButtonCount, 4);
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 403)), "E:");
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 404)), "*");
    SWP bar{};
    WinQueryWindowPos(state.driveBarWindow, &bar);
    EXPECT_GT(bar.cy, bar.cx) << "the drive bar stands along the right edge";
}

// Refresh Volume Labels shows a drive button's new label at once; the
// bookmark button's hint stays.
TEST_F(MainCommandsTest, RefreshVolumeLabelsRewritesADriveHint) {
    SetDriveOptions("", ":label=OLD");
    Start();
    AppState& state = State();
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(402));
    ASSERT_EQ(Line(kStatusLine2Id), "OLD");
    SetDriveOptions("", ":label=NEW");
    Command(4104);
    EXPECT_EQ(Line(kStatusLine2Id), "NEW");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(403));
    SetDriveOptions("", ":label=NEWER");
    Command(4104);
    EXPECT_EQ(Line(kStatusLine2Id), " Directory Bookmarks");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(402));
    EXPECT_EQ(Line(kStatusLine2Id), "NEWER");
}

// Show Directory Tree Size measures the first marked directory of the pane
// with the focus and takes its mark away; a marked file shows nothing.
TEST_F(MainCommandsTest, TreeSizeOfTheFocusedPanesMarkedDirectory) {
    StartInWork();
    AppState& state = State();
    HWND files = state.fileContainer;
    WinSetFocus(HWND_DESKTOP, files);
    SetEmphasis(files, "a.txt", CRA_SELECTED);
    Command(4604);
    EXPECT_TRUE(pm::ShownMessageBoxes().empty()) << "a marked file";
    EXPECT_EQ(Marked(files), (std::vector<std::string>{"a.txt"}));

    Command(4008);
    SetEmphasis(files, "sub\\", CRA_SELECTED);
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Tree Size"), MBID_OK);
    Command(4604);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].text,
              "\"C:\\WORK\\sub\"\nThis Directory structure contains\n 20 bytes.");
    EXPECT_TRUE(Marked(files).empty());

    // The tree has the cursor on its open directory but nothing marked.
    HWND tree = state.treeContainer;
    WinSetFocus(HWND_DESKTOP, tree);
    Idle();
    Command(4604);
    EXPECT_EQ(pm::ShownMessageBoxes().size(), 1u);
    SetEmphasis(tree, "work", CRA_SELECTED);
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Tree Size"), MBID_OK);
    Command(4604);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 2u);
    EXPECT_EQ(pm::ShownMessageBoxes()[1].text,
              "\"C:\\work\"\nThis Directory structure contains\n 320 bytes.");
    EXPECT_TRUE(Marked(tree).empty());
    EXPECT_EQ(state.lastFocus, tree);
}

}  // namespace
