// The command table on the whole program: which commands a running copy
// refuses with "Please Wait!" and which still run, the drive bar's bookmark
// button, and the table's own consistency.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app_fixture.h"
#include "dos/drive_map.h"
#include "mainwin/command_table.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

using pm::dialog::testing::WaitForDialog;

class CommandTableTest : public testsupport::AppTest {
  protected:
    void Post(USHORT id) const {
        WinPostMsg(State().client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }

    size_t BusyBoxes() const {
        size_t count = 0;
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes()) {
            if (box.title == "Please Wait!" &&
                box.text == "Copy/Move Operation currently in progress!\n")
                ++count;
        }
        return count;
    }

    // Posts the command while the busy box gets its OK; true when the busy
    // box was all it did.
    bool Refused(USHORT id) const {
        size_t before = BusyBoxes();
        pm::AnswerNextMessageBox(pm::MessageBoxTitled("Please Wait!"), MBID_OK);
        Post(id);
        Idle();
        return BusyBoxes() == before + 1;
    }

    // A dialog the command opened, closed again as the title bar's close does.
    bool OpensDialog(USHORT id, ULONG dialogId) const {
        Post(id);
        HWND dialog = WaitForDialog(dialogId);
        if (dialog == NULLHANDLE)
            return false;
        WinPostMsg(dialog, WM_CLOSE, MPVOID, MPVOID);
        Idle();
        return !WinIsWindow(State().hab, dialog);
    }

    AppState& State() const { return const_cast<CommandTableTest*>(this)->AppTest::State(); }
};

// Everything that would change the panes, the files or start a program while
// a copy holds BusyLock shows only the busy box.
TEST_F(CommandTableTest, ARunningCopyRefusesCommandsThatWouldInterfere) {
    MakeFile("c/a.txt", "aaa");
    Start();
    AppState& state = State();
    pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    const std::string sourcePath = state.sourcePath;
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    const USHORT refused[] = {
        // Menu items and the keys that carry them.
        4009, 4001, 4002, 4003, 4004, 4008, 4007, 4006, 4601, 4602, 4603, 4604, 4102, 4103, 4201,
        4202, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4214, 4215, 4216, 4217, 4210, 4211, 4301,
        4302, 4309, 4306, 4304, 4305, 4313, 4303, 4307, 4308, 4310, 4311, 4314, 4315, 4316, 4317,
        4312,
        // Tool bar buttons.
        102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 115, 116,
        // Drive buttons C:, D: and the bookmark button.
        401, 402, 403};
    for (USHORT id : refused)
        EXPECT_TRUE(Refused(id)) << id;
    EXPECT_EQ(state.sourceDrive, 3u);
    EXPECT_EQ(state.sourcePath, sourcePath);
    EXPECT_EQ(WinSendMsg(state.fileContainer, CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST),
                         MPFROMSHORT(CRA_SELECTED)),
              nullptr)
        << "Mark All did not run";
    DosReleaseMutexSem(state.busyLock);
}

// Append (menu item and tool button 114), the settings, bookmarks, volume
// label, divider, tool bar and help commands still work while a copy runs.
TEST_F(CommandTableTest, ARunningCopyLetsTheHarmlessCommandsRun) {
    Start();
    AppState& state = State();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    struct DialogCase {
        USHORT command;
        ULONG dialog;
    };
    const DialogCase dialogs[] = {
        {4011, 2800}, {114, 2800}, {4605, 2400}, {4105, 2500}, {4401, 1300}, {4501, 1900},
    };
    for (const DialogCase& c : dialogs)
        EXPECT_TRUE(OpensDialog(c.command, c.dialog)) << c.command;

    LONG leftShare = state.layout.leftShare;
    ULONG toolBarPos = state.settings.toolBarPos;
    for (USHORT id : {4212, 117, 4213, 4213, 118})
        Post(id);
    Idle();
    EXPECT_EQ(state.layout.leftShare, leftShare - 15) << "right twice, left three times";
    for (USHORT id : {101, 4402, 4104, 4502, 4503, 4504, 4505})
        Post(id);
    Idle();
    EXPECT_EQ(state.settings.toolBarPos, toolBarPos ^ 0x03) << "flipped and hidden";
    EXPECT_EQ(BusyBoxes(), 0u);
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, "Brevanto") << "Contact Information";
    DosReleaseMutexSem(state.busyLock);
}

// The bookmark button is the last drive button; with all 26 letters mapped
// it is 427, past the ids of the drive hints, and still opens the bookmarks.
TEST_F(CommandTableTest, TheBookmarkButtonAfterTwentySixDrives) {
    std::string map = "C=" + DriveRoot('C').string();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter == 'C')
            continue;
        std::filesystem::path root = DriveRoot('C').parent_path() / "all" / std::string(1, letter);
        std::filesystem::create_directories(root);
        map += std::string(";") + letter + "=" + root.string();
    }
    setenv("BREVANTO_DRIVES", map.c_str(), 1);
    dos::ReloadDriveMap();
    Start();
    AppState& state = State();
    ASSERT_EQ(state.layout.driveButtonCount, 27);
    EXPECT_EQ(Text(WinWindowFromID(state.driveBarWindow, 427)), "*");
    EXPECT_TRUE(OpensDialog(427, 2400));

    pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    EXPECT_TRUE(Refused(427));
    EXPECT_TRUE(OpensDialog(4605, 2400)) << "the menu item runs while busy";
    DosReleaseMutexSem(state.busyLock);
}

// A command with no entry does nothing and shows nothing, busy or not.
TEST_F(CommandTableTest, UnknownIdsDoNothing) {
    Start();
    AppState& state = State();
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    for (USHORT id : {0, 100, 119, 404, 4010, 4100, 9999})
        Post(id);
    Idle();
    EXPECT_TRUE(pm::ShownMessageBoxes().empty());
    DosReleaseMutexSem(state.busyLock);
}

// Each menu item and each tool button names one command: a second entry for
// an id would never be reached.
TEST(CommandTable, EveryIdHasOneEntry) {
    std::set<USHORT> ids;
    for (const MainCommand& command : MainCommands()) {
        for (USHORT id : {command.menuId, command.toolButton}) {
            if (id != 0) {
                EXPECT_TRUE(ids.insert(id).second) << id;
            }
        }
    }
    std::set<USHORT> helpIds;
    for (const hlp::HelpSubitem& item : MainWindowHelpItems())
        EXPECT_TRUE(helpIds.insert(item.itemId).second) << item.itemId;
    for (USHORT withoutPanel : {4502, 4503, 32772})
        EXPECT_EQ(helpIds.count(withoutPanel), 0u) << withoutPanel;
    EXPECT_EQ(helpIds.count(4010), 1u);
}

}  // namespace
