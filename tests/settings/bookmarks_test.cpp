// The directory bookmarks on the whole program: the slot selected at
// opening, jumps within and across drives, and storing the source directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "dialog_app_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace {

constexpr USHORT kBookmarks = 4605;
constexpr ULONG kDialog = 2400;
constexpr ULONG kList = 2401;
constexpr ULONG kAddBookmark = 2403;
constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;

class BookmarksTest : public settingstest::DialogAppTest {
  protected:
    void FillSlots(int count) {
        for (int slot = 1; slot <= count; ++slot)
            PutProfileString(("Dir" + std::to_string(slot)).c_str(),
                             "C:\\start\\s" + std::to_string(slot));
    }
    SHORT Selected(HWND dialog) const {
        return SHORT1FROMMR(
            WinSendDlgItemMsg(dialog, kList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    }
    void Choose(HWND dialog, SHORT slot) {
        // The list has the focus from the start.
        Send(WinWindowFromID(dialog, kList), LM_SELECTITEM, MPFROMSHORT(slot), MPFROMSHORT(TRUE));
        Key(VK_ENTER);
        WaitForFileList();
    }
    // The refill runs on a thread of its own, which may not have started
    // when the program's other threads are idle.
    void WaitForFileList() {
        while (State().fileListGate.Pending() != 0 ||
               !State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }
    bool Listed(HWND container, const std::string& name) const {
        std::vector<std::string> names = RecordNames(container);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

struct FirstSlotCase {
    const char* name;
    int filled;
    SHORT selected;
};

void PrintTo(const FirstSlotCase& c, std::ostream* os) {
    *os << c.name;
}

class BookmarksOpenTest : public BookmarksTest,
                          public ::testing::WithParamInterface<FirstSlotCase> {};

// An empty first slot holds the source directory after the settings load.
TEST_P(BookmarksOpenTest, SelectsTheFirstFreeSlotOrTheFirstWhenAllAreFilled) {
    FillSlots(GetParam().filled);
    Start();
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, kList, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 10);
    EXPECT_EQ(Selected(dialog), GetParam().selected);
    Key(VK_ESC);
    EXPECT_FALSE(IsOpen(dialog));
}

INSTANTIATE_TEST_SUITE_P(Values, BookmarksOpenTest,
                         ::testing::Values(FirstSlotCase{"NoneStored", 0, 1},
                                           FirstSlotCase{"ThreeFilled", 3, 3},
                                           FirstSlotCase{"AllTenFilled", 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookmarksTest, OpensAtTheMainWindowsTopRightCorner) {
    Start();
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    SWP frame{};
    SWP placed{};
    WinQueryWindowPos(State().frame, &frame);
    WinQueryWindowPos(dialog, &placed);
    EXPECT_EQ(placed.x + placed.cx, frame.x + frame.cx);
    EXPECT_EQ(placed.y + placed.cy, frame.y + frame.cy);
    Key(VK_ESC);
}

TEST_F(BookmarksTest, ABookmarkOnAnotherDriveChangesDriveTreeAndList) {
    MakeDirectory("d/work");
    MakeFile("d/work/in-work.txt");
    PutProfileString("Dir2", "d:\\work");
    Start();
    AppState& state = State();
    ASSERT_TRUE(Listed(state.treeContainer, "start"));
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    Choose(dialog, 1);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(state.sourceDrive, kDriveD);
    EXPECT_EQ(state.sourcePath, "D:\\work");
    EXPECT_EQ(Text(state.fileTitle), "D:\\work");
    EXPECT_TRUE(Listed(state.treeContainer, "work"));
    EXPECT_FALSE(Listed(state.treeContainer, "start"));
    EXPECT_TRUE(Listed(state.fileContainer, "in-work.txt"));
    ULONG current = 0;
    ULONG map = 0;
    DosQueryCurrentDisk(&current, &map);
    EXPECT_EQ(current, kDriveD);
}

TEST_F(BookmarksTest, ABookmarkOnTheSameDriveRefillsOnlyTheList) {
    MakeDirectory("c/start/deep");
    MakeFile("c/start/deep/deep.txt");
    PutProfileString("Dir2", "C:\\start\\deep");
    Start();
    AppState& state = State();
    std::vector<std::string> tree = RecordNames(state.treeContainer);
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    Choose(dialog, 1);
    EXPECT_EQ(state.sourceDrive, kDriveC);
    EXPECT_EQ(state.sourcePath, "C:\\start\\deep");
    EXPECT_TRUE(Listed(state.fileContainer, "deep.txt"));
    EXPECT_EQ(RecordNames(state.treeContainer), tree);
}

struct IgnoredCase {
    const char* name;
    const char* stored;
    bool mediumOut;
    bool staysOpen;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) {
    *os << c.name;
}

class BookmarkIgnoredTest : public BookmarksTest,
                            public ::testing::WithParamInterface<IgnoredCase> {};

// An empty slot keeps the dialog open; a bookmark whose drive is gone or not
// ready closes it and changes nothing, as that drive's button would.
TEST_P(BookmarkIgnoredTest, LeavesTheSourceDirectoryAsItWas) {
    if (GetParam().mediumOut)
        TakeMediumOutOfD();
    PutProfileString("Dir2", GetParam().stored);
    Start();
    AppState& state = State();
    std::string source = state.sourcePath;
    std::vector<std::string> files = RecordNames(state.fileContainer);
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    Choose(dialog, 1);
    EXPECT_EQ(IsOpen(dialog), GetParam().staysOpen);
    EXPECT_EQ(state.sourceDrive, kDriveC);
    EXPECT_EQ(state.sourcePath, source);
    EXPECT_EQ(Text(state.fileTitle), source);
    EXPECT_EQ(RecordNames(state.fileContainer), files);
    if (GetParam().staysOpen)
        Key(VK_ESC);
}

INSTANTIATE_TEST_SUITE_P(Values, BookmarkIgnoredTest,
                         ::testing::Values(IgnoredCase{"EmptySlot", "", false, true},
                                           IgnoredCase{"UnmappedDrive", "Q:\\GONE", false, false},
                                           IgnoredCase{"DriveNotReady", "D:\\", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BookmarksTest, AddBookmarkStoresTheSourceDirectoryInTheSelectedSlot) {
    FillSlots(3);
    Start();
    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    std::string source = State().sourcePath;
    ClickControl(dialog, kAddBookmark);
    EXPECT_TRUE(IsOpen(dialog));
    EXPECT_EQ(ListItems(WinWindowFromID(dialog, kList))[3], source);
    EXPECT_EQ(State().settings.bookmarks[3], source);
    Key(VK_ESC);
    Close();
    EXPECT_EQ(ProfileString("Dir4"), source);
    EXPECT_EQ(ProfileString("Dir3"), "C:\\start\\s3");
}

// The bookmark command opens even while a copy runs; the drive bar's "*"
// button, like every drive button, is refused then.
TEST_F(BookmarksTest, OpensDuringACopyButTheDriveBarButtonWaits) {
    Start();
    AppState& state = State();
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    USHORT bookmarkButton = static_cast<USHORT>(400 + state.layout.driveButtonCount);
    Command(bookmarkButton);
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].title, "Please Wait!");

    HWND dialog = OpenDialog(kBookmarks, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    Key(VK_ESC);
    DosReleaseMutexSem(state.busyLock);
    dialog = OpenDialog(bookmarkButton, kDialog);
    ASSERT_NE(dialog, NULLHANDLE);
    Key(VK_ESC);
}

}  // namespace
