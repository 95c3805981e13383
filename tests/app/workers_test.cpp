// The short background operations on the whole program: putting the cursor
// back by name, one step of automatic scrolling and its gate, and the
// refresh when the destination is the source.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>

#include "app_fixture.h"
#include "fileops/busy.h"
#include "fileops/workers.h"
#include "panels/file_list.h"

namespace {

// Stands between the file container and its procedure on the main thread: a
// test acts when the relocation's search reaches the container, before the
// container walks its records, and the container's removals and cursor
// changes are noted in order.
struct WalkWatch {
    PFNWP previous = nullptr;
    std::function<void(HWND)> atSearch;
    bool acted = false;
    std::vector<std::string> events;
};
WalkWatch walkWatch;

MRESULT EXPENTRY WatchingContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == CM_SEARCHSTRING && !walkWatch.acted) {
        walkWatch.acted = true;
        walkWatch.atSearch(hwnd);
    } else if (msg == CM_REMOVERECORD) {
        walkWatch.events.push_back("removed");
    } else if (msg == CM_SETRECORDEMPHASIS && SHORT2FROMMP(mp2) == CRA_CURSORED && mp1) {
        // A posted emphasis may name a record that has left since.
        MRESULT held =
            walkWatch.previous(hwnd, CM_QUERYRECORD, mp1, MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER));
        walkWatch.events.push_back(
            reinterpret_cast<std::intptr_t>(held) == -1
                ? std::string("cursor on a removed record")
                : std::string("cursor on ") +
                      AsFileRecord(static_cast<PRECORDCORE>(mp1))->displayName);
    }
    return walkWatch.previous(hwnd, msg, mp1, mp2);
}

class WorkersTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        MakeFile("c/docs/READ.ME");
        MakeFile("c/docs/README.TXT");
        MakeFile("c/docs/zz.txt");
        PutProfileString("DSource", "C:\\docs");
        Start();
        ASSERT_EQ(RecordNames(State().fileContainer),
                  (std::vector<std::string>{"..\\", "READ.ME", "README.TXT", "zz.txt"}));
    }

    HWND Files() { return State().fileContainer; }

    void Emphasise(const std::string& name, ULONG emphasis, bool on) {
        FileRecord* record = FindRecord(Files(), name);
        ASSERT_NE(record, nullptr) << name;
        Send(Files(), CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(on ? TRUE : FALSE, static_cast<USHORT>(emphasis)));
    }

    bool Has(const std::string& name, ULONG emphasis) {
        FileRecord* record = FindRecord(Files(), name);
        return record != nullptr && (record->core.flRecordAttr & emphasis) != 0;
    }

    // As a refill does: hidden, then shown again by the relocation's end.
    void Relocate(const std::string& name) {
        WinShowWindow(Files(), FALSE);
        StartRelocateCursor(State(), name, Files());
        while (!WinIsWindowVisible(Files()))
            std::this_thread::yield();
        Idle();
    }

    void WatchTheWalk(std::function<void(HWND)> atSearch) {
        walkWatch = WalkWatch{};
        walkWatch.atSearch = std::move(atSearch);
        walkWatch.previous = WinSubclassWindow(Files(), WatchingContainerProc);
    }
    void EndWatch() { WinSubclassWindow(Files(), walkWatch.previous); }

    void WaitForRefills() {
        while (State().fileListGate.Pending() != 0 ||
               !State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }

    void WaitForScrollStep() {
        while (State().scrollActive.Load() != 0)
            std::this_thread::yield();
        Idle();
    }
};

TEST_F(WorkersTest, RelocateCursorFindsTheFirstRecordTheNameBegins) {
    struct Case {
        std::string name;
        std::string cursored;
    };
    const Case cases[] = {
        {"READ", "READ.ME"},  {"readm", "README.TXT"}, {"", "..\\"},
        {"zz.txt", "zz.txt"}, {"nothing", "zz.txt"},  // no match: the cursor stays
    };
    for (const Case& c : cases) {
        Relocate(c.name);
        EXPECT_TRUE(Has(c.cursored, CRA_CURSORED)) << "'" << c.name << "'";
        EXPECT_TRUE(WinIsWindowVisible(Files()));
    }
}

// The records leave as the search begins (as a refill that bypassed the gate
// would remove them): the search finds nothing, and the relocation gives up
// quietly and shows the list.
TEST_F(WorkersTest, RelocationGivesUpWhenItsRecordLeavesMidWalk) {
    WatchTheWalk([](HWND container) {
        WinSendMsg(container, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
    });
    Relocate("zz.txt");
    EndWatch();
    EXPECT_TRUE(RecordNames(Files()).empty());
    EXPECT_EQ(walkWatch.events, std::vector<std::string>{"removed"});
}

// A refill asked for while the relocation walks the list waits until the
// cursor is placed, and then lists the directory again.
TEST_F(WorkersTest, ARefillAskedForMidWalkWaitsForTheRelocation) {
    WatchTheWalk([this](HWND) { StartFillFiles(State(), State().fileList->DirectoryPath()); });
    Relocate("zz");
    WaitForRefills();
    EndWatch();
    ASSERT_FALSE(walkWatch.events.empty());
    EXPECT_EQ(walkWatch.events.front(), "cursor on zz.txt");
    EXPECT_NE(std::find(walkWatch.events.begin(), walkWatch.events.end(), "removed"),
              walkWatch.events.end());
    EXPECT_EQ(RecordNames(Files()),
              (std::vector<std::string>{"..\\", "READ.ME", "README.TXT", "zz.txt"}));
}

// Counts what reaches the file container: the relocation must not cost a
// message per record it passes.
PFNWP countedPrevious = nullptr;
int containerMessages = 0;

MRESULT EXPENTRY CountingContainerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= CM_ALLOCDETAILFIELDINFO && msg <= CM_EXPANDTREE)
        ++containerMessages;
    return countedPrevious(hwnd, msg, mp1, mp2);
}

TEST_F(WorkersTest, RelocationOntoTheLastOfManyRecordsSendsAHandfulOfMessages) {
    constexpr int kFiles = 3000;
    for (int i = 0; i < kFiles; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%05d", i);
        MakeFile(std::string("c/docs/") + name);
    }
    StartFillFiles(State(), State().fileList->DirectoryPath());
    WaitForRefills();
    ASSERT_EQ(RecordNames(Files()).size(), kFiles + 4u);

    containerMessages = 0;
    countedPrevious = WinSubclassWindow(Files(), CountingContainerProc);
    Relocate("f02999");
    WinSubclassWindow(Files(), countedPrevious);
    EXPECT_TRUE(Has("f02999", CRA_CURSORED));
    EXPECT_LT(containerMessages, 50);
}

// A step moves the cursor one record and gives the record it reaches the
// mark the cursored record had; at either end of the list it changes nothing.
TEST_F(WorkersTest, ScrollStepsMoveTheCursorAndCarryTheMark) {
    struct Case {
        const char* from;
        bool marked;
        WorkerOp op;
        const char* to;
    };
    const Case cases[] = {
        {"READ.ME", true, WorkerOp::kScrollDown, "README.TXT"},
        {"README.TXT", false, WorkerOp::kScrollUp, "READ.ME"},
        {"zz.txt", true, WorkerOp::kScrollDown, "zz.txt"},
        {"..\\", false, WorkerOp::kScrollUp, "..\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Emphasise(c.to, CRA_SELECTED, !c.marked);
        Emphasise(c.from, CRA_SELECTED, c.marked);
        Emphasise(c.from, CRA_CURSORED, true);
        State().scrollActive.Store(1);
        StartScrollStep(State(), c.op);
        WaitForScrollStep();
        EXPECT_TRUE(Has(c.to, CRA_CURSORED));
        EXPECT_EQ(Has(c.to, CRA_SELECTED), c.marked);
    }
}

// Only one thread ever takes the gate, so every second qualifying mouse
// movement starts a step.
TEST_F(WorkersTest, ScrollGateStartsAStepAtEverySecondMovement) {
    Emphasise("..\\", CRA_CURSORED, true);
    for (int movement = 0; movement < 4; ++movement) {
        ScrollGate(State(), ScrollDirection::kDown);
        WaitForScrollStep();
    }
    EXPECT_TRUE(Has("README.TXT", CRA_CURSORED));
}

TEST_F(WorkersTest, RefreshIfDestinationIsSourceComparesWholePathsIgnoringCase) {
    struct Case {
        std::string destination;
        bool refreshed;
    };
    const Case cases[] = {
        {"c:\\DOCS", true},
        {"C:\\docs\\", false},
        {"C:\\doc", false},
    };
    int added = 0;
    for (const Case& c : cases) {
        std::string name = "new" + std::to_string(++added) + ".txt";
        MakeFile("c/docs/" + name);
        State().destinationPath = c.destination;
        EXPECT_EQ(RefreshIfDestinationIsSource(State()), c.refreshed) << c.destination;
        Idle();
        EXPECT_EQ(FindRecord(Files(), name) != nullptr, c.refreshed) << c.destination;
    }
}

}  // namespace
