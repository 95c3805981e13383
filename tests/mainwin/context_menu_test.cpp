// The panes' context menu, the drive buttons' hints and the drive list
// timer, on the whole program.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "mainwin/command_table.h"
#include "panels/settings_effects_impl.h"
#include "panels/status_lines.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

constexpr LONG kContextMenuDrop = 60;

class ContextMenuTest : public testsupport::AppTest {
  protected:
    // The pane in which the pop-up shows the context menu's items.
    HWND PopupPane() const {
        for (HWND window : pm::testhooks::TopLevelWindows()) {
            char className[16] = {};
            WinQueryClassName(window, sizeof className, className);
            if (std::string(className) == WC_MENU &&
                WinQueryWindow(window, QW_OWNER) == State().contextMenu &&
                WinIsWindowVisible(window))
                return window;
        }
        return NULLHANDLE;
    }

    void OpenAtFilePane() const {
        HWND files = State().fileContainer;
        pm::testhooks::Click(files, pm::testhooks::CenterOf(files), 2);
        Idle();
        ASSERT_NE(PopupPane(), NULLHANDLE);
    }

    void Choose(std::initializer_list<USHORT> mnemonics) const {
        for (USHORT key : mnemonics)
            pm::testhooks::PressKey(0, key);
        Idle();
    }

    std::string ItemText(HWND menu, USHORT id) const {
        char text[64] = {};
        Send(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
        return text;
    }

    USHORT ItemState(HWND menu, USHORT id) const {
        return SHORT1FROMMR(Send(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                                 MPFROMSHORT(MIA_CHECKED | MIA_DISABLED)));
    }

    AppState& State() const { return const_cast<ContextMenuTest*>(this)->AppTest::State(); }
};

// Icons view, sort by size, hidden files not shown and the tool bar hidden:
// the context menu shows the same marks as the menu bar, pops up below the
// pointer where button 2 was clicked, and a chosen item is a command of the
// client.
TEST_F(ContextMenuTest, OpensAtThePointerWithTheMenuBarsMarksAndSendsTheChosenCommand) {
    PutProfileNumber("View", 8);
    PutProfileNumber("Sort", 3);
    PutProfileNumber("Filters", 0x35);
    PutProfileNumber("ToolBarPos", 0x02);
    Start();
    AppState& state = State();
    POINTL at = pm::testhooks::CenterOf(state.fileContainer);
    pm::testhooks::Click(state.fileContainer, at, 2);
    Idle();

    HWND pane = PopupPane();
    ASSERT_NE(pane, NULLHANDLE);
    POINTL pointer{};
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    SWP swp{};
    WinQueryWindowPos(pane, &swp);
    EXPECT_EQ(swp.x, pointer.x);
    EXPECT_EQ(swp.y, pointer.y - kContextMenuDrop);

    struct Mark {
        USHORT item;
        bool checked;
    };
    const Mark marks[] = {
        {4203, true},  {4201, false}, {4202, false}, {4207, true},
        {4206, false}, {4211, false}, {4210, true},  {4402, false},
    };
    for (const Mark& mark : marks) {
        EXPECT_EQ(MenuItemChecked(state.contextMenu, mark.item), mark.checked) << mark.item;
        EXPECT_EQ(MenuItemChecked(state.menu, mark.item), mark.checked) << "menu bar " << mark.item;
    }

    LONG leftShare = state.layout.leftShare;
    pm::testhooks::PressKey(0, 'v');
    pm::testhooks::PressKey(0, 'r');
    Idle();
    EXPECT_EQ(PopupPane(), NULLHANDLE);
    EXPECT_EQ(state.layout.leftShare, leftShare + 15) << "Move Divider Right reached the client";
}

// Whatever the menu bar shows (marks set by any command, a user program's
// name and enabled state) the context menu shows too; its items run through
// the same table, busy gate included.
TEST_F(ContextMenuTest, ShowsWhatTheMenuBarShowsAndRunsItsCommands) {
    MakeFile("c/one.txt", "1");
    Start();
    AppState& state = State();
    Send(state.menu, MM_SETITEMATTR, MPFROM2SHORT(4204, TRUE),
         MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
    Send(state.menu, MM_SETITEMATTR, MPFROM2SHORT(4201, TRUE), MPFROM2SHORT(MIA_CHECKED, 0));
    Send(state.menu, MM_SETITEMATTR, MPFROM2SHORT(4202, TRUE),
         MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    Send(state.menu, MM_SETITEMATTR, MPFROM2SHORT(4307, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    Send(state.menu, MM_SETITEMTEXT, MPFROMSHORT(4307), MPFROMP("Checker         ~1\tAlt+1"));
    OpenAtFilePane();
    for (const MainCommand& command : MainCommands()) {
        if (command.menuId == 0)
            continue;
        EXPECT_EQ(ItemState(state.contextMenu, command.menuId),
                  ItemState(state.menu, command.menuId))
            << command.menuId;
        EXPECT_EQ(ItemText(state.contextMenu, command.menuId), ItemText(state.menu, command.menuId))
            << command.menuId;
    }
    EXPECT_EQ(ItemState(state.contextMenu, 4204), MIA_CHECKED);
    EXPECT_EQ(ItemText(state.contextMenu, 4307), "Checker         ~1\tAlt+1");

    Choose({'f', 'k'});  // File, Mark All Files
    FileRecord* one = FindRecord(state.fileContainer, "one.txt");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->core.flRecordAttr & CRA_SELECTED);

    pm::ResetMessageBoxHooks();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Please Wait!"), MBID_OK);
    ASSERT_EQ(DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT), NO_ERROR);
    OpenAtFilePane();
    Choose({'f', 'u'});  // File, UnMark All Files
    ASSERT_EQ(pm::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pm::ShownMessageBoxes()[0].title, "Please Wait!");
    EXPECT_TRUE(one->core.flRecordAttr & CRA_SELECTED);
    DosReleaseMutexSem(state.busyLock);
}

// Over a drive button status line 2 shows the drive's volume label; moving
// on to another control brings the source line back.
TEST_F(ContextMenuTest, DriveButtonHintsShowTheVolumeLabel) {
    SetDriveOptions(":label=SYSTEM", ":label=DATA");
    Start();
    AppState& state = State();
    HWND line2 = WinWindowFromID(state.frame, kStatusLine2Id);
    std::string sourceLine = Text(line2);
    ASSERT_EQ(sourceLine.rfind("Source: ", 0), 0u) << sourceLine;
    struct Hint {
        USHORT control;
        std::string text;
    };
    const Hint hints[] = {
        {401, "SYSTEM"}, {402, "DATA"},     {403, " Directory Bookmarks"},
        {402, "DATA"},   {302, sourceLine},
    };
    for (const Hint& hint : hints) {
        Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(hint.control));
        EXPECT_EQ(Text(line2), hint.text) << hint.control;
    }
}

// The drive list timer builds the drive bar anew and reads the labels again;
// the new buttons still change the drive.
TEST_F(ContextMenuTest, DriveListTimerRebuildsTheBarAndRereadsTheLabels) {
    SetDriveOptions("", ":label=OLD");
    Start();
    AppState& state = State();
    HWND line2 = WinWindowFromID(state.frame, kStatusLine2Id);
    HWND oldButton = WinWindowFromID(state.driveBarWindow, 402);
    SetDriveOptions("", ":label=NEW");
    Send(state.client, WM_TIMER, MPFROMSHORT(22223));
    HWND newButton = WinWindowFromID(state.driveBarWindow, 402);
    ASSERT_NE(newButton, NULLHANDLE);
    EXPECT_FALSE(WinIsWindow(state.hab, oldButton));
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(402));
    EXPECT_EQ(Text(line2), "NEW");
    pm::testhooks::Click(newButton, pm::testhooks::CenterOf(newButton));
    Idle();
    EXPECT_EQ(state.sourceDrive, 4u);
    EXPECT_EQ(Text(state.fileTitle), "D:\\");
}

}  // namespace
