// Refills of the file list asked for on different threads: they take turns
// in the order they were asked for, and the main thread keeps serving a
// background refill's messages while it waits for its own turn.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app_fixture.h"
#include "fileops/workers.h"
#include "mainwin/object_window.h"
#include "panels/file_list_fills.h"
#include "panels/record_sort.h"
#include "panels/status_lines.h"
#include "state/fill_gate.h"

namespace {

constexpr USHORT kTreeContainerId = 202;
constexpr USHORT kFileContainerId = 302;

TEST(FillGate, AnAbandonedTicketIsSkipped) {
    FillGate gate;
    FillGate::Ticket first = gate.Reserve();
    FillGate::Ticket abandoned = gate.Reserve();
    FillGate::Ticket third = gate.Reserve();
    gate.Abandon(abandoned);
    {
        FillTurn turn(gate, first);
        EXPECT_EQ(gate.Pending(), 3u);
    }
    EXPECT_EQ(gate.Pending(), 1u) << "the third ticket is next";
    FillTurn turn(gate, third);
}

class FileListFillsTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        MakeFile("c/work/a.txt");
        MakeFile("c/work/b.txt");
        MakeFile("c/other/x.txt");
        MakeFile("c/other/y.txt");
        MakeFile("c/other/z.txt");
        Start();
    }

    // Fails instead of hanging when the count is never reached.
    void WaitUntilPending(ULONG count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (State().fileListGate.Pending() != count) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline)
                << "the gate never held " << count << " refills";
            std::this_thread::yield();
        }
    }

    // A notification as the container sends it, acting on the cursored record.
    NOTIFYRECORDENTER EnterNotification(HWND container, const std::string& name) {
        FileRecord* record = FindRecord(container, name);
        EXPECT_NE(record, nullptr) << name;
        WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
                   MPFROM2SHORT(TRUE, CRA_CURSORED));
        return NOTIFYRECORDENTER{container, TRUE, &record->core};
    }

    // Enter on a directory of the file pane: a refill on a thread of its own.
    void EnterInTheFilePane(const std::string& name) {
        NOTIFYRECORDENTER enter = EnterNotification(State().fileContainer, name);
        WinSendMsg(State().client, WM_CONTROL, MPFROM2SHORT(kFileContainerId, CN_ENTER),
                   MPFROMP(&enter));
    }

    // Lets the gate go and waits until every refill has run.
    // The gate held by the test, as a refill in progress holds it.
    FillGate::Ticket HoldTheGate() {
        FillGate::Ticket ticket = State().fileListGate.Reserve();
        State().fileListGate.WaitForTurn(ticket);
        return ticket;
    }

    void LetGo(FillGate::Ticket held) {
        State().fileListGate.Leave(held);
        WaitUntilPending(0);
        while (!State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }
};

// The test holds the gate while a background refill (Enter on a directory of
// the file pane) and then a main-thread refill (Enter on a directory of the
// tree) are asked for; once it lets go, the background refill sends the
// container its records while the main thread waits, and the main thread's
// refill, asked for last, leaves the list.
TEST_F(FileListFillsTest, RefillsOfTwoThreadsTakeTurnsInTheOrderAskedFor) {
    AppState& state = State();
    FillGate::Ticket held = HoldTheGate();
    EnterInTheFilePane("work\\");
    NOTIFYRECORDENTER intoOther = EnterNotification(state.treeContainer, "other");
    // Posted: the main thread now waits for its turn behind the test.
    WinPostMsg(state.client, WM_CONTROL, MPFROM2SHORT(kTreeContainerId, CN_ENTER),
               MPFROMP(&intoOther));
    WaitUntilPending(3);
    LetGo(held);
    EXPECT_EQ(RecordNames(state.fileContainer),
              (std::vector<std::string>{"..\\", "x.txt", "y.txt", "z.txt"}));
    EXPECT_EQ(state.sourcePath, "C:\\other");
    EXPECT_EQ(Text(state.fileTitle), "C:\\other");
}

// A close while a refill still waits for its turn: the windows, and the
// records the refill reads, stay until it has ended (an address-sanitizer
// build saw the records freed under a refill before).
TEST_F(FileListFillsTest, ACloseWaitsForARefillBeforeTheWindowsGo) {
    AppState& state = State();
    FillGate::Ticket held = HoldTheGate();
    EnterInTheFilePane("work\\");
    WinPostMsg(state.frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    WaitUntilPending(3);  // the test, the refill, and the close behind them
    EXPECT_TRUE(WinIsWindow(state.hab, state.fileContainer));
    LetGo(held);
    EXPECT_EQ(Close(), 0);
    EXPECT_FALSE(WinIsWindow(state.hab, state.fileContainer));
    EXPECT_EQ(state.fileListGate.Pending(), 0u);
}

// Enter on a second directory while the refill of the first still waits
// for its turn is queued behind it, not dropped: the list and the title end
// at the directory entered last.
TEST_F(FileListFillsTest, EnterDuringARunningRefillIsQueuedBehindIt) {
    AppState& state = State();
    FillGate::Ticket held = HoldTheGate();
    EnterInTheFilePane("work\\");
    ASSERT_FALSE(state.readyFlags.AllSet(kReadyFileListIdle));
    EnterInTheFilePane("other\\");
    WaitUntilPending(3);
    EXPECT_FALSE(state.readyFlags.AllSet(kReadyFileListIdle));
    LetGo(held);
    EXPECT_EQ(RecordNames(state.fileContainer),
              (std::vector<std::string>{"..\\", "x.txt", "y.txt", "z.txt"}));
    EXPECT_EQ(Text(state.fileTitle), "C:\\other");
}

// The pointer leaves a tool button (the main thread reads the last source
// line back into status line 2) while refills on their own threads write
// it. Run under the thread sanitizer, this shows any unordered access; in
// every build the line ends as the last refill wrote it.
TEST_F(FileListFillsTest, TheSourceLineComesBackWhileRefillsWriteIt) {
    AppState& state = State();
    HWND line2 = WinWindowFromID(state.frame, kStatusLine2Id);
    MakeFile("c/late.txt");
    for (int round = 0; round < 20; ++round) {
        StartFillFiles(state, std::nullopt);
        WinSendMsg(state.client, WM_CONTROLPOINTER, MPFROMSHORT(103), nullptr);
        WinSendMsg(state.client, WM_CONTROLPOINTER, MPFROMSHORT(kFileContainerId), nullptr);
    }
    WaitUntilPending(0);
    while (!state.readyFlags.AllSet(kReadyFileListIdle))
        std::this_thread::yield();
    Idle();
    WinSendMsg(state.client, WM_CONTROLPOINTER, MPFROMSHORT(103), nullptr);
    WinSendMsg(state.client, WM_CONTROLPOINTER, MPFROMSHORT(kFileContainerId), nullptr);
    EXPECT_EQ(Text(line2), "Source: 4 File(s) using 0 bytes ");
    EXPECT_EQ(state.lastSourceLine.Load(), Text(line2));
}

// The object window's refresh (after a drop) asked for while a background
// refill waits behind the held gate: the main thread refreshes after it, and
// the list holds the directory once.
TEST_F(FileListFillsTest, ARefreshOfTheObjectWindowTakesItsTurnToo) {
    AppState& state = State();
    FillGate::Ticket held = HoldTheGate();
    EnterInTheFilePane("work\\");
    WinPostMsg(state.objectWindow.Load(), MSG_OBJECT_REFRESH, nullptr, nullptr);
    WaitUntilPending(3);
    LetGo(held);
    EXPECT_EQ(RecordNames(state.fileContainer),
              (std::vector<std::string>{"..\\", "a.txt", "b.txt"}));
    EXPECT_EQ(Text(state.fileTitle), "C:\\work");
}

// A change of the sort order asked for while a refill holds the gate waits
// for it: the refill reads the order.
TEST_F(FileListFillsTest, ASortWaitsForTheRefillInProgress) {
    AppState& state = State();
    std::vector<std::string> ascending = RecordNames(state.fileContainer);
    ASSERT_EQ(ascending, (std::vector<std::string>{"other\\", "start\\", "work\\"}));
    FillGate::Ticket held = HoldTheGate();
    std::thread sorter([&state] { SetFileListSort(state, kSortNameDescending); });
    WaitUntilPending(2);
    EXPECT_EQ(RecordNames(state.fileContainer), ascending);
    state.fileListGate.Leave(held);
    sorter.join();
    Idle();
    EXPECT_EQ(RecordNames(state.fileContainer),
              (std::vector<std::string>{"work\\", "start\\", "other\\"}));
}

// Another thread (the settings load, a launch) may make another drive
// current while the list refills: the list still reads its own drive.
TEST_F(FileListFillsTest, ARefillReadsTheListsDriveWhateverDriveIsCurrent) {
    MakeFile("d/work/on-d.txt");
    AppState& state = State();
    RefillFileList(state, FileListPlace{"\\work", 4});
    DosSetDefaultDisk(3);
    RefillFileList(state);
    EXPECT_EQ(RecordNames(state.fileContainer), (std::vector<std::string>{"..\\", "on-d.txt"}));
}

}  // namespace
