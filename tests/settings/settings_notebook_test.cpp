// The settings notebook on the whole program: pages made when first shown,
// fields that change the running program as they are left and reach the
// profile at close, the user programs' menu items, and the refresh timers.
#include <gtest/gtest.h>

#include <functional>

#include "dialog_app_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

using pm::dialog::testing::ControlText;
using pm::testhooks::RunningTimerPeriod;
using settingstest::DialogAppTest;

// Page indices count from 0 in the order NotebookPage turns them; the field table below puts user
// program 1 on page 4, so kUserPage3 = 6 holds the third.
constexpr int kEditorPage = 2;
constexpr int kUserPage3 = 6;
constexpr int kRefreshPage = 12;
constexpr int kSearchPage = 13;
// Menu item ID checked in both the main menu and the context menu.
constexpr USHORT kUser3Item = 4310;

using NotebookTest = DialogAppTest;

TEST_F(NotebookTest, OnlyThePathsPageExistsUntilAnotherIsTurnedTo) {
    Start();
    HWND notebook = OpenDialog(4401, 1300);
    ASSERT_NE(notebook, NULLHANDLE);
    HWND book = WinWindowFromID(notebook, 1301);
    // All 14 pages are inserted at once, but only control 1400 exists before any turn; 2701
    // appears only after the search page is shown.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 14);
    EXPECT_NE(WinWindowFromID(book, 1400), NULLHANDLE);
    EXPECT_EQ(pm::testhooks::FindDescendant(notebook, 2701), NULLHANDLE);

    HWND search = NotebookPage(notebook, kSearchPage);
    ASSERT_NE(search, NULLHANDLE);
    EXPECT_EQ(ControlText(search, 2701), "PMSeek.EXE");
    // Turning to the same page again returns the same handle, so the page is not rebuilt.
    EXPECT_EQ(NotebookPage(notebook, kSearchPage), search);  // made once
    ClickControl(notebook, 1303);
    EXPECT_FALSE(IsOpen(notebook));
}

// Each field as a user fills it: in effect once left, in the profile at close.
struct FieldCase {
    const char* name;
    int page;
    ULONG fieldId;
    const char* key;
    const char* value;
    // Reads the value from the running program's settings, so each field can be checked the moment
    // it is left.
    std::function<std::string(const Settings&)> setting;
};

TEST_F(NotebookTest, EveryFieldChangesItsSettingWhenLeftAndIsSavedAtClose) {
    const FieldCase cases[] = {
        {"source", 0, 1401, "DSource", "D:\\WORK", [](auto& s) { return s.defaultSource; }},
        {"destination", 0, 1402, "DDestination", "C:\\OUT",
         [](auto& s) { return s.defaultDestination; }},
        {"editor", 2, 1501, "EdName", "E.EXE", [](auto& s) { return s.editorName; }},
        {"editor parameters", 2, 1502, "EdParms", "/r", [](auto& s) { return s.editorParameters; }},
        {"zip", 3, 1601, "Archiver", "ZIP3.EXE", [](auto& s) { return s.archiver; }},
        {"zip parameters", 3, 1602, "ArchiverParms", "-9",
         [](auto& s) { return s.archiverParameters; }},
        {"unzip", 3, 1603, "UnArchiver", "UZ.EXE", [](auto& s) { return s.unarchiver; }},
        {"unzip parameters", 3, 1604, "UnArchiverParms", "-o",
         [](auto& s) { return s.unarchiverParameters; }},
        {"user 1 path", 4, 1701, "User1Prog", "C:\\T\\ONE.EXE",
         [](auto& s) { return s.userPrograms[0].program; }},
        {"user 3 parameters", 6, 1708, "User3Parms", "-x %s",
         [](auto& s) { return s.userPrograms[2].parameters; }},
        {"user 5 directory", 8, 1719, "User5Dir", "D:\\",
         [](auto& s) { return s.userPrograms[4].directory; }},
        {"user 8 name", 11, 1732, "User8Name", "Eighth",
         [](auto& s) { return s.userPrograms[7].menuName; }},
        {"search tool", 13, 2701, "SearchToolName", "FIND.EXE",
         [](auto& s) { return s.searchToolName; }},
        {"search parameters", 13, 2702, "STParms", "-i",
         [](auto& s) { return s.searchToolParameters; }},
    };
    Start();
    HWND notebook = OpenDialog(4401, 1300);
    ASSERT_NE(notebook, NULLHANDLE);
    // Fields are entered one after another in one notebook, each checked against the live settings
    // right after EnterText tabs out of it.
    for (const FieldCase& field : cases) {
        SCOPED_TRACE(field.name);
        HWND page = NotebookPage(notebook, field.page);
        ASSERT_NE(page, NULLHANDLE);
        EnterText(page, field.fieldId, field.value);
        EXPECT_EQ(field.setting(State().settings), field.value);
    }
    ClickControl(notebook, 1303);
    ASSERT_FALSE(IsOpen(notebook));
    // Close ends the program; only after that are the profile values read, since they are expected
    // to be written at close.
    Close();
    for (const FieldCase& field : cases)
        EXPECT_EQ(ProfileString(field.key), field.value) << field.name;
}

TEST_F(NotebookTest, EscFromAPageClosesTheNotebookAndKeepsTheFieldBeingEdited) {
    Start();
    HWND editor = OpenNotebookAt(kEditorPage);
    ASSERT_NE(editor, NULLHANDLE);
    ClickControl(editor, 1501);
    // No Tab here: the text is still in the focused field when Esc closes the notebook, yet the
    // setting must carry it.
    pm::dialog::testing::SetControlText(editor, 1501, "EDIT.EXE");
    Key(VK_ESC);
    EXPECT_FALSE(IsOpen(WinQueryWindow(editor, QW_OWNER)));
    EXPECT_EQ(State().settings.editorName, "EDIT.EXE");
}

TEST_F(NotebookTest, UserProgramMenuItemFollowsItsPathAndName) {
    // Seeded before Start so the program reads them when it loads its settings.
    PutProfileString("User3Prog", "C:\\TOOLS\\T.EXE");
    PutProfileString("User3Name", "Tool");
    Start();
    AppState& state = State();
    ASSERT_TRUE(MenuItemEnabled(state.menu, kUser3Item));
    HWND page = OpenNotebookAt(kUserPage3);
    ASSERT_NE(page, NULLHANDLE);
    EXPECT_EQ(ControlText(page, 1707), "C:\\TOOLS\\T.EXE");

    // Emptying the path disables the item in both menus while its text keeps the name, padded to
    // 16 columns: "Tool" plus 12 spaces.
    EnterText(page, 1707, "");
    for (HWND menu : {state.menu, state.contextMenu}) {
        EXPECT_FALSE(MenuItemEnabled(menu, kUser3Item));
        EXPECT_EQ(MenuItemText(menu, kUser3Item), "Tool            ~3\tAlt+3");
    }

    // The name field takes 13 characters; the 14th typed is refused.
    ClickControl(page, 1715);
    pm::dialog::testing::SetControlText(page, 1715, "");
    // Fourteen characters are typed; the field's limit keeps the first 13.
    pm::testhooks::TypeText("Thirteen charX");
    Idle();
    EXPECT_EQ(ControlText(page, 1715), "Thirteen char");
    Key(VK_TAB);
    // A new path enables the item again, now under the name from the name field, 13 characters
    // plus 3 spaces.
    EnterText(page, 1707, "C:\\TOOLS\\NEW.EXE");
    for (HWND menu : {state.menu, state.contextMenu}) {
        EXPECT_TRUE(MenuItemEnabled(menu, kUser3Item));
        EXPECT_EQ(MenuItemText(menu, kUser3Item), "Thirteen char   ~3\tAlt+3");
    }
    Key(VK_ESC);
    Close();
    EXPECT_EQ(ProfileString("User3Prog"), "C:\\TOOLS\\NEW.EXE");
    EXPECT_EQ(ProfileString("User3Name"), "Thirteen char");
}

LONG SpinValue(HWND page, ULONG id) {
    LONG value = 0;
    // SPBQ_DONOTUPDATE reads the spin button's current value without taking it from the text being
    // edited.
    WinSendDlgItemMsg(page, id, SPBM_QUERYVALUE, MPFROMP(&value),
                      MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    return value;
}

// stored is written to the profile, shown is the spin value expected and checked the expected
// check box state.
struct RefreshShown {
    const char* name;
    ULONG stored;
    LONG shown;
    USHORT checked;
};

void PrintTo(const RefreshShown& c, std::ostream* os) {
    *os << c.name;
}

class RefreshPageTest : public DialogAppTest, public ::testing::WithParamInterface<RefreshShown> {};

TEST_P(RefreshPageTest, ShowsTheStoredIntervals) {
    const RefreshShown& refresh = GetParam();
    // Both intervals get the same value, so one case checks both pairs of controls.
    PutProfileNumber("DirRefresh", refresh.stored);
    PutProfileNumber("DriveRefresh", refresh.stored);
    Start();
    HWND page = OpenNotebookAt(kRefreshPage);
    ASSERT_NE(page, NULLHANDLE);
    EXPECT_EQ(SpinValue(page, 2604), refresh.shown);
    EXPECT_EQ(SpinValue(page, 2605), refresh.shown);
    EXPECT_EQ(WinQueryButtonCheckstate(page, 2601), refresh.checked);
    EXPECT_EQ(WinQueryButtonCheckstate(page, 2603), refresh.checked);
    Key(VK_ESC);
    Close();
    // Opening and closing without changes leaves the stored values as they were, including 0,
    // which shows as 30 but stays 0.
    EXPECT_EQ(ProfileNumber("DirRefresh"), refresh.stored);
    EXPECT_EQ(ProfileNumber("DriveRefresh"), refresh.stored);
}

INSTANTIATE_TEST_SUITE_P(Values, RefreshPageTest,
                         ::testing::Values(RefreshShown{"OffShows30", 0, 30, 0},
                                           RefreshShown{"FortyFive", 45, 45, 1},
                                           RefreshShown{"Longest", 600, 600, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotebookTest, RefreshChecksAndIntervalsStartAndStopTheTimersAtOnce) {
    PutProfileNumber("DirRefresh", 20);
    Start();
    AppState& state = State();
    // The directory timer 22222 on the client runs at the stored seconds times 1000: 20 gives
    // 20000 ms.
    ASSERT_EQ(RunningTimerPeriod(state.client, 22222), std::chrono::milliseconds(20000));
    HWND page = OpenNotebookAt(kRefreshPage);
    ASSERT_NE(page, NULLHANDLE);

    // Unchecking sets the interval to 0 and stops the timer at once, not at close.
    ClickControl(page, 2601);
    EXPECT_EQ(state.settings.dirRefresh, 0u);
    EXPECT_EQ(RunningTimerPeriod(state.client, 22222), std::nullopt);

    // A new value while unchecked waits for the check.
    Send(WinWindowFromID(page, 2604), SPBM_SETCURRENTVALUE, MPFROMLONG(45));
    EXPECT_EQ(state.settings.dirRefresh, 0u);
    // Checking again takes the spin's 45, held back while unchecked, and restarts the timer at
    // 45000 ms.
    ClickControl(page, 2601);
    EXPECT_EQ(state.settings.dirRefresh, 45u);
    EXPECT_EQ(RunningTimerPeriod(state.client, 22222), std::chrono::milliseconds(45000));

    // While checked, every change restarts the timer with the new period.
    Send(WinWindowFromID(page, 2604), SPBM_SETCURRENTVALUE, MPFROMLONG(50));
    EXPECT_EQ(state.settings.dirRefresh, 50u);
    EXPECT_EQ(RunningTimerPeriod(state.client, 22222), std::chrono::milliseconds(50000));

    // Drive refresh was never stored, so checking 2603 takes the spin's 30 and starts timer 22223
    // at 30000 ms.
    ClickControl(page, 2603);
    EXPECT_EQ(state.settings.driveRefresh, 30u);
    EXPECT_EQ(RunningTimerPeriod(state.client, 22223), std::chrono::milliseconds(30000));
    Key(VK_ESC);
    Close();
    EXPECT_EQ(ProfileNumber("DirRefresh"), 50u);
    EXPECT_EQ(ProfileNumber("DriveRefresh"), 30u);
}

}  // namespace
