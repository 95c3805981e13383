// Events of the main window on the whole program: entering directories,
// Tab between the panes, "+" marking, button hints and the refresh timer.
#include <gtest/gtest.h>

#include <thread>

#include "app_fixture.h"
#include "display/key_mapping.h"
#include "dos/beep_hook.h"
#include "mainwin/draw_item.h"
#include "panels/file_record.h"
#include "panels/status_lines.h"
#include "pm/test_hooks.h"

namespace {

// Ids the WM_CONTROL notifications carry for the tree and file panes.
constexpr USHORT kTreeContainerId = 202;
constexpr USHORT kFileContainerId = 302;

class PaneEventsTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        MakeDirectory("c/work/deeper");
        MakeFile("c/work/a.txt", "aaaa");
        MakeFile("c/work/b.txt", "bb");
        MakeFile("c/top.txt", "t");
        Start();
    }

    // A refill on a background thread: the flag is clear from the request on.
    void WaitForFill() const {
        // Spins until the file list reports idle, then lets Idle handle what the fill posted to
        // the main thread. If the flag is never set, this loop never returns.
        while (!State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }

    // All names are gathered only for the failure message when the record is missing.
    void Enter(USHORT containerId, HWND container, const std::string& name) {
        FileRecord* record = FindRecord(container, name);
        std::string all;
        for (const std::string& each : RecordNames(container))
            all += "[" + each + "]";
        ASSERT_NE(record, nullptr) << name << " among " << all;
        // Enter acts on the record with the cursor, as the key does.
        Send(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(TRUE, CRA_CURSORED));
        // fKey TRUE reports the Enter as coming from the keyboard. WaitForFill follows because
        // entering a directory refills the list on a background thread.
        NOTIFYRECORDENTER enter{container, TRUE, &record->core};
        Send(State().client, WM_CONTROL, MPFROM2SHORT(containerId, CN_ENTER), MPFROMP(&enter));
        WaitForFill();
    }

    // The directory timer fires; whether the refreshed list holds `name`.
    bool RefreshLists(const std::string& name) const {
        // The directory timer's tick, sent directly rather than waited for.
        Send(State().client, WM_TIMER, MPFROMSHORT(22222));
        // The refresh hides the list until the cursor is back on its record.
        while (!WinIsWindowVisible(State().fileContainer))
            std::this_thread::yield();
        Idle();
        std::vector<std::string> names = RecordNames(State().fileContainer);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Pressed and released as the host reports the key.
    void PressHostKey(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                      const char* text) const {
        // A device of the test's own: the application's primary keyboard
        // belongs to the display thread.
        QInputDevice keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
        // The mapper turns each Qt key event into the program's key input; press and release are
        // both delivered before Idle.
        display::KeyMapper mapper;
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString::fromLatin1(text), false,
                            1, &keyboard);
            pm::DeliverKeyInput(mapper.Map(event));
        }
        Idle();
    }

    std::string Line2() const { return Text(StatusLine2()); }
    HWND StatusLine2() const { return WinWindowFromID(State().frame, kStatusLine2Id); }
    // The const_cast lets the const helpers reach the fixture's non-const State.
    AppState& State() const { return const_cast<PaneEventsTest*>(this)->AppTest::State(); }
};

TEST_F(PaneEventsTest, EnteringDirectoriesInTheFilePaneAndBack) {
    AppState& state = State();
    std::vector<std::string> treeBefore = RecordNames(state.treeContainer);
    Enter(kFileContainerId, state.fileContainer, "work\\");
    EXPECT_EQ(state.sourcePath, "C:\\work");
    EXPECT_EQ(Text(state.fileTitle), "C:\\work");
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(names.begin(), names.end(), "a.txt"), names.end());
    EXPECT_EQ(Line2().rfind("Source: ", 0), 0u) << Line2();
    Enter(kFileContainerId, state.fileContainer, "..\\");
    EXPECT_EQ(state.sourcePath, "C:\\");
    names = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(names.begin(), names.end(), "top.txt"), names.end());
    EXPECT_EQ(RecordNames(state.treeContainer), treeBefore);
}

TEST_F(PaneEventsTest, EnteringADirectoryOfTheTree) {
    AppState& state = State();
    Enter(kTreeContainerId, state.treeContainer, "work");
    EXPECT_EQ(state.sourcePath, "C:\\work");
    EXPECT_EQ(Text(state.fileTitle), "C:\\work");
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(names.begin(), names.end(), "b.txt"), names.end());
}

// A directory the user opens in the tree becomes the source directory; one
// the tree opens itself (on the way to a path) changes nothing else.
TEST_F(PaneEventsTest, ExpandingADirectoryOfTheTreeListsItsFiles) {
    // Expanding lists ".." first, then directories with a trailing backslash, then files. After a
    // later Enter, collapsing the same record leaves the list and the title as they were.
    AppState& state = State();
    FileRecord* work = FindRecord(state.treeContainer, "work");
    ASSERT_NE(work, nullptr);
    Send(state.treeContainer, CM_EXPANDTREE, MPFROMP(&work->core));
    EXPECT_EQ(state.sourcePath, "C:\\work");
    EXPECT_EQ(Text(state.fileTitle), "C:\\work");
    EXPECT_EQ(RecordNames(state.fileContainer),
              (std::vector<std::string>{"..\\", "deeper\\", "a.txt", "b.txt"}));
    EXPECT_EQ(Line2().rfind("Source: ", 0), 0u) << Line2();

    Enter(kTreeContainerId, state.treeContainer, "work");
    std::vector<std::string> listed = RecordNames(state.fileContainer);
    work = FindRecord(state.treeContainer, "work");
    ASSERT_NE(work, nullptr);
    Send(state.treeContainer, CM_COLLAPSETREE, MPFROMP(&work->core));
    EXPECT_EQ(RecordNames(state.fileContainer), listed);
    EXPECT_EQ(Text(state.fileTitle), "C:\\work");
}

TEST_F(PaneEventsTest, HelpMessages) {
    AppState& state = State();
    // The keys-help query answers 1200. A help request from menu item 4001 is checked through the
    // recorded beep: 2000 Hz for 50 ms.
    EXPECT_EQ(LONGFROMMR(Send(state.client, HM_QUERY_KEYS_HELP)), 1200);
    dos::ClearRecordedBeeps();
    Send(state.client, WM_HELP, MPFROMSHORT(4001), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    std::vector<dos::BeepRecord> beeps = dos::RecordedBeeps();
    ASSERT_FALSE(beeps.empty());
    EXPECT_EQ(beeps[0].frequency, 2000u);
    EXPECT_EQ(beeps[0].duration, 50u);
}

// Tab alternates focus between the two panes and records the pane in lastFocus. The third byte
// read back from the tree title's background is the active colour's 0x8C, a byte that the passive
// 0xDCDCDC does not contain. QPF_NOINHERIT reads only the title's own setting.
TEST_F(PaneEventsTest, TabMovesTheFocusAndTheActiveTitleColour) {
    AppState& state = State();
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), state.fileContainer);
    pm::testhooks::PressKey(VK_TAB);
    Idle();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), state.treeContainer);
    EXPECT_EQ(state.lastFocus, state.treeContainer);
    EXPECT_EQ(state.settings.activeTitleColor, 0x8CBCDCu);
    EXPECT_EQ(state.settings.passiveTitleColor, 0xDCDCDCu);
    BYTE treeBackground[3] = {};
    ULONG found = 0;
    WinQueryPresParam(state.treeTitle, PP_BACKGROUNDCOLOR, 0, &found, 3, treeBackground,
                      QPF_NOINHERIT);
    EXPECT_EQ(treeBackground[2], 0x8C);
    pm::testhooks::PressKey(VK_TAB);
    Idle();
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), state.fileContainer);
}

// "+" marks the cursored a.txt, and the status line then counts "1 of" the files. The cursor moves
// on to b.txt.
TEST_F(PaneEventsTest, PlusMarksTheCursoredFileAndMovesOn) {
    AppState& state = State();
    Enter(kFileContainerId, state.fileContainer, "work\\");
    FileRecord* file = FindRecord(state.fileContainer, "a.txt");
    ASSERT_NE(file, nullptr);
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
         MPFROM2SHORT(TRUE, CRA_CURSORED));
    pm::testhooks::PressKey(0, '+');
    Idle();
    EXPECT_NE(file->core.flRecordAttr & CRA_SELECTED, 0u);
    EXPECT_EQ(Line2().rfind("Source: 1 of ", 0), 0u) << Line2();
    EXPECT_NE(Line2().find("selected using 4 of"), std::string::npos) << Line2();
    FileRecord* cursored = FindRecord(state.fileContainer, "b.txt");
    EXPECT_NE(cursored->core.flRecordAttr & CRA_CURSORED, 0u);
    // Another letter on a marked file takes its mark away.
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
         MPFROM2SHORT(TRUE, CRA_CURSORED));
    pm::testhooks::PressKey(0, 'x');
    Idle();
    EXPECT_EQ(file->core.flRecordAttr & CRA_SELECTED, 0u);
}

// Keys as the host reports them, through the display driver's mapping: the
// keypad's "+" and a "+" typed with Shift (as most layouts need) mark and
// move on, the keypad's "-" leaves a mark alone, and another character takes
// it away.
TEST_F(PaneEventsTest, HostKeysOnTheCursoredFile) {
    // The scan codes and texts are as the host reports them for each key. markedBefore sets the
    // mark before the key is pressed, and cursorMoves says whether b.txt takes the cursor.
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        const char* text;
        bool markedBefore;
        bool markedAfter;
        bool cursorMoves;
    };
    const Case cases[] = {
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, 86, "+", false, true, true},
        {"Shift and +", Qt::Key_Plus, Qt::ShiftModifier, 21, "+", false, true, true},
        {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", true, true, false},
        {"letter", Qt::Key_X, Qt::NoModifier, 53, "x", true, false, false},
    };
    AppState& state = State();
    Enter(kFileContainerId, state.fileContainer, "work\\");
    FileRecord* file = FindRecord(state.fileContainer, "a.txt");
    FileRecord* next = FindRecord(state.fileContainer, "b.txt");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(next, nullptr);
    // Each case first sets a.txt's mark and puts the cursor back on it, taking the cursor from
    // b.txt. Every case therefore starts the same, whatever the one before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
             MPFROM2SHORT(c.markedBefore, CRA_SELECTED));
        Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
             MPFROM2SHORT(TRUE, CRA_CURSORED));
        PressHostKey(c.key, c.modifiers, c.scanCode, c.text);
        EXPECT_EQ((file->core.flRecordAttr & CRA_SELECTED) != 0, c.markedAfter);
        EXPECT_EQ((next->core.flRecordAttr & CRA_CURSORED) != 0, c.cursorMoves);
    }
}

// Characters as the client receives them: Shift stops no "+", the keypad's
// codes mark (plus) and do nothing (minus), Ctrl or Alt keep any key from
// marking, and a shifted letter leaves the mark alone.
TEST_F(PaneEventsTest, CharactersWithTheirShiftStates) {
    // Like the host-key cases, but as WM_CHAR sent straight to the client. The low word of mp1 is
    // the flags with KC_CHAR, then the repeat count 1 and scan code 0; mp2 carries the character.
    struct Case {
        USHORT character;
        USHORT modifiers;
        bool markedBefore;
        bool markedAfter;
        bool cursorMoves;
    };
    const Case cases[] = {
        {'+', 0, false, true, true},         {'+', KC_SHIFT, true, false, true},
        {0x4E2B, 0, false, true, true},      {0x4A2D, 0, true, true, false},
        {'+', KC_CTRL, false, false, false}, {'x', KC_ALT, true, true, false},
        {'X', KC_SHIFT, true, true, false},  {'x', 0, true, false, false},
    };
    AppState& state = State();
    Enter(kFileContainerId, state.fileContainer, "work\\");
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
    FileRecord* file = FindRecord(state.fileContainer, "a.txt");
    FileRecord* next = FindRecord(state.fileContainer, "b.txt");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(next, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.character << " with " << c.modifiers);
        Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
             MPFROM2SHORT(c.markedBefore, CRA_SELECTED));
        Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
             MPFROM2SHORT(TRUE, CRA_CURSORED));
        // The modifier bits are OR-ed with KC_CHAR; for example, KC_CTRL on '+' leaves a.txt
        // unmarked and the cursor in place.
        Send(state.client, WM_CHAR, MPFROMSH2CH(c.modifiers | KC_CHAR, 1, 0),
             MPFROM2SHORT(c.character, 0));
        Idle();
        EXPECT_EQ((file->core.flRecordAttr & CRA_SELECTED) != 0, c.markedAfter);
        EXPECT_EQ((next->core.flRecordAttr & CRA_CURSORED) != 0, c.cursorMoves);
    }
}

// With no record after b.txt, two presses of "+" mark it and then unmark it, and the cursor stays
// on it both times.
TEST_F(PaneEventsTest, PlusOnTheLastRecordTogglesItAndTheCursorStays) {
    AppState& state = State();
    Enter(kFileContainerId, state.fileContainer, "work\\");
    std::vector<std::string> names = RecordNames(state.fileContainer);
    ASSERT_EQ(names.back(), "b.txt");
    FileRecord* last = FindRecord(state.fileContainer, "b.txt");
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&last->core),
         MPFROM2SHORT(TRUE, CRA_CURSORED));
    for (bool marked : {true, false}) {
        pm::testhooks::PressKey(0, '+');
        Idle();
        EXPECT_EQ((last->core.flRecordAttr & CRA_SELECTED) != 0, marked);
        EXPECT_NE(last->core.flRecordAttr & CRA_CURSORED, 0u);
    }
}

// In the owner-drawn views a directory's name is drawn by the main window:
// blue, cyan on the highlight when marked; a file's name by the container.
TEST_F(PaneEventsTest, DirectoryNamesAreDrawnInTheirColours) {
    // Text is smoothed: its pixels are counted by their hue.
    auto blue = [](QRgb pixel) {
        // Only strongly coloured pixels count, so the smoothed, mixed edges of the text are not
        // mistaken for another hue.
        return qBlue(pixel) > 0xA0 && qRed(pixel) < 0x50 && qGreen(pixel) < 0x50;
    };
    auto cyan = [](QRgb pixel) {
        return qBlue(pixel) > 0xA0 && qGreen(pixel) > 0xA0 && qRed(pixel) < 0x50;
    };
    AppState& state = State();
    Command(4204);
    Idle();
    auto pixelsOf = [&](const std::string& name, auto isColour) {
        FileRecord* record = FindRecord(state.fileContainer, name);
        EXPECT_NE(record, nullptr) << name;
        if (record == nullptr)
            return 0;
        // CMA_TEXT asks for the rectangle of the record's text only. It comes relative to the
        // viewport and is shifted by the viewport's origin into window coordinates.
        QUERYRECORDRECT query{sizeof(QUERYRECORDRECT), &record->core, FALSE, CMA_TEXT};
        RECTL rect{};
        Send(state.fileContainer, CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query));
        // The record's rectangle is relative to the viewport.
        RECTL viewport{};
        Send(state.fileContainer, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
             MPFROM2SHORT(CMA_WINDOW, FALSE));
        rect = {rect.xLeft + viewport.xLeft, rect.yBottom + viewport.yBottom,
                rect.xRight + viewport.xLeft, rect.yTop + viewport.yBottom};
        WinUpdateWindow(state.fileContainer);
        // The snapshot's rows run top-down while window y runs bottom-up, so window row y is read
        // from image row height - 1 - y. Both ranges are clipped to the image.
        QImage shot = pm::testhooks::Snapshot(state.fileContainer);
        int count = 0;
        for (LONG y = std::max<LONG>(rect.yBottom, 0); y < rect.yTop && y < shot.height(); ++y) {
            for (LONG x = std::max<LONG>(rect.xLeft, 0); x < rect.xRight && x < shot.width(); ++x)
                count += isColour(shot.pixel(x, shot.height() - 1 - y));
        }
        return count;
    };
    EXPECT_GT(pixelsOf("work\\", blue), 0);
    EXPECT_EQ(pixelsOf("work\\", cyan), 0);
    EXPECT_EQ(pixelsOf("top.txt", blue), 0);
    FileRecord* work = FindRecord(state.fileContainer, "work\\");
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&work->core),
         MPFROM2SHORT(TRUE, CRA_SELECTED));
    EXPECT_GT(pixelsOf("work\\", cyan), 0);
}

// A leading space plus the name, padded with spaces to 260. "work\\" gives 1 + 5 + 254. A
// 259-character name plus its backslash is cut to 1 + 259, which drops the backslash.
TEST(DirectoryNameText, IsASpaceAndTheNameFilledAndCutTo260Characters) {
    EXPECT_EQ(DirectoryNameText("work\\"), " work\\" + std::string(254, ' '));
    std::string longest(259, 'd');
    EXPECT_EQ(DirectoryNameText((longest + "\\").c_str()), " " + longest);
}

TEST_F(PaneEventsTest, ButtonHintsAndTheSourceLineComingBack) {
    AppState& state = State();
    std::string sourceLine = Line2();
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(103));
    EXPECT_EQ(Line2(), " Copy File(s)");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(104));
    EXPECT_EQ(Line2(), " Move File(s)");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(403));
    EXPECT_EQ(Line2(), " Directory Bookmarks");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(104));
    EXPECT_EQ(Line2(), " Move File(s)");
    Send(state.client, WM_CONTROLPOINTER, MPFROMSHORT(kFileContainerId));
    EXPECT_EQ(Line2(), sourceLine);
    EXPECT_FALSE(state.readyFlags.AnySet(kReadyHintShown));
}

// While a file is marked, the tick leaves the list untouched, so new.txt stays out. Once the mark
// is taken away, the next refresh lists it.
TEST_F(PaneEventsTest, DirectoryTimerLeavesMarkedFilesAlone) {
    AppState& state = State();
    FileRecord* file = FindRecord(state.fileContainer, "top.txt");
    ASSERT_NE(file, nullptr);
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
         MPFROM2SHORT(TRUE, CRA_SELECTED));
    MakeFile("c/new.txt");
    Send(state.client, WM_TIMER, MPFROMSHORT(22222));
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_EQ(std::find(names.begin(), names.end(), "new.txt"), names.end());
    Send(state.fileContainer, CM_SETRECORDEMPHASIS, MPFROMP(&file->core),
         MPFROM2SHORT(FALSE, CRA_SELECTED));
    EXPECT_TRUE(RefreshLists("new.txt"));
}

// While the previous refresh still puts the cursor back (its turn at the fill
// gate is not through), the timer starts no other: on a large list a short
// period would otherwise pile refreshes up and keep the main thread busy.
TEST_F(PaneEventsTest, DirectoryTimerWaitsUntilThePreviousRefreshIsThrough) {
    AppState& state = State();
    MakeFile("c/new.txt");
    // Holding a ticket stands in for a refresh whose turn at the gate is not through.
    FillGate::Ticket stillRunning = state.fileListGate.Reserve();
    // Posted, not sent, so the test can check that the main thread becomes idle within 5 seconds
    // instead of blocking on the gate.
    WinPostMsg(state.client, WM_TIMER, MPFROMSHORT(22222), nullptr);
    EXPECT_TRUE(pm::testhooks::WaitForIdle(std::chrono::seconds(5)))
        << "the refresh waited for its turn on the main thread";
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_EQ(std::find(names.begin(), names.end(), "new.txt"), names.end());
    EXPECT_TRUE(WinIsWindowVisible(state.fileContainer));

    // Giving the ticket up frees the gate, and the next tick refreshes as usual.
    state.fileListGate.Abandon(stillRunning);
    EXPECT_TRUE(RefreshLists("new.txt"));
}

}  // namespace
