// Drags within one process, driven by the scripted drags of the test hooks:
// the DM_ messages each window under the pointer receives and in what order,
// refused and cancelled drops, the operation the modifier keys choose, the
// drag information handed over to a target on another thread, and a real
// container as source and target (WM_BEGINDRAG to CN_DROP).
#include <gtest/gtest.h>

#include <os2.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "drg/drag_session.h"
#include "pm/test_hooks.h"

namespace {

using pm::testhooks::DragEnd;
using pm::testhooks::DragOutcome;
using pm::testhooks::DragScript;
using pm::testhooks::ScriptNextDrag;
using pm::testhooks::TakeDragOutcome;

// One row of the modifier table, holding the KC_ key flags and the DO_ operation expected for
// them.
struct OperationCase {
    USHORT keys;
    USHORT operation;
};

void PrintTo(const OperationCase& c, std::ostream* out) {
    *out << "keys 0x" << std::hex << c.keys << " -> 0x" << c.operation;
}

class OperationForKeys : public testing::TestWithParam<OperationCase> {};

TEST_P(OperationForKeys, FollowsTheModifierKeys) {
    EXPECT_EQ(drg::OperationForKeys(GetParam().keys), GetParam().operation)
        << "keys " << GetParam().keys;
}

// Ctrl gives copy, Shift gives move and both give link. Any combination that includes Alt gives
// DO_UNKNOWN.
INSTANTIATE_TEST_SUITE_P(
    Table, OperationForKeys,
    testing::Values(OperationCase{0, DO_DEFAULT}, OperationCase{KC_CTRL, DO_COPY},
                    OperationCase{KC_SHIFT, DO_MOVE}, OperationCase{KC_CTRL | KC_SHIFT, DO_LINK},
                    OperationCase{KC_ALT, DO_UNKNOWN}, OperationCase{KC_ALT | KC_CTRL, DO_UNKNOWN},
                    OperationCase{KC_ALT | KC_SHIFT | KC_CTRL, DO_UNKNOWN}));

// What a target window saw: the message, the operation the drag carried and
// the point in desktop coordinates.
struct Seen {
    HWND hwnd;
    ULONG msg;
    USHORT operation;
    POINTL at;
    bool operator==(const Seen& o) const {
        return hwnd == o.hwnd && msg == o.msg && operation == o.operation && at.x == o.at.x &&
               at.y == o.at.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{" << s.hwnd << " 0x" << std::hex << s.msg << " op 0x" << s.operation << std::dec
               << " at " << s.at.x << "," << s.at.y << "}";
}

std::mutex logLock;
// Shared log of what the targets saw. TargetProc appends to it under logLock, and TakeSeen empties
// it under the same lock.
std::vector<Seen> seen;

std::vector<Seen> TakeSeen() {
    std::lock_guard guard(logLock);
    // Returns the log and leaves it empty, so each check sees only the messages since the last
    // take.
    return std::exchange(seen, {});
}

// A target answers DM_DRAGOVER with the DOR_ value in its window word.
MRESULT EXPENTRY TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == DM_DRAGOVER || msg == DM_DRAGLEAVE || msg == DM_DROP) {
        auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        // DM_DRAGLEAVE is logged at (0,0). For the other messages mp2 holds the pointer in desktop
        // coordinates, with x in the low short and y in the high short.
        POINTL at =
            msg == DM_DRAGLEAVE ? POINTL{0, 0} : POINTL{SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
        {
            std::lock_guard guard(logLock);
            seen.push_back(Seen{hwnd, msg, info->usOperation, at});
        }
        if (msg == DM_DRAGOVER) {
            // The low short is the DOR_ reply stored in window word 0 by Child, and the high short
            // echoes the operation the drag carried.
            return MRFROM2SHORT(static_cast<USHORT>(WinQueryWindowULong(hwnd, 0)),
                                info->usOperation);
        }
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DragTest : public testing::Test {
  protected:
    // Registers four bytes of window words to hold each window's DOR_ reply. The source child
    // never takes a drop, and TakeSeen discards anything logged while the windows were created.
    DragTest() {
        WinRegisterClass(hab_, "DragTestTarget", TargetProc, 0, 4);
        top_ = WinCreateWindow(HWND_DESKTOP, "DragTestTarget", "", WS_VISIBLE, 100, 100, 300, 200,
                               NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        source_ = Child(10, DOR_NEVERDROP);
        TakeSeen();
    }
    // Tears down in reverse order: the windows first, then the queue, then the anchor block.
    ~DragTest() override {
        WinDestroyWindow(top_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    // Children of 80x80 at y 10. Callers choose x values 100 apart, so the children never overlap.
    HWND Child(LONG x, USHORT answer) {
        HWND hwnd = WinCreateWindow(top_, "DragTestTarget", "", WS_VISIBLE, x, 10, 80, 80,
                                    NULLHANDLE, HWND_TOP, 2, nullptr, nullptr);
        WinSetWindowULong(hwnd, 0, answer);
        return hwnd;
    }
    // Gives the desktop coordinates that the expected Seen entries must carry.
    static POINTL OnDesktop(HWND hwnd, POINTL point) {
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &point, 1);
        return point;
    }
    // Two items, as a source offers files.
    HWND Drag(DragScript script, PDRAGINFO* kept = nullptr) {
        PDRAGINFO info = DrgAllocDraginfo(2);
        const char* names[] = {"a.txt", "b.txt"};
        for (ULONG i = 0; i < 2; ++i) {
            DRAGITEM item{};
            item.hwndItem = source_;
            item.ulItemID = i;
            item.hstrContainerName = DrgAddStrHandle("C:\\DIR\\");
            item.hstrSourceName = DrgAddStrHandle(names[i]);
            item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
            item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
            DrgSetDragitem(info, &item, sizeof item, i);
        }
        // The script is queued for the next DrgDrag, so it must be set before the call.
        ScriptNextDrag(std::move(script));
        HWND target = DrgDrag(source_, info, nullptr, 0, VK_BUTTON2, nullptr);
        // With kept, the caller owns info and its string handles and must free them itself.
        if (kept != nullptr) {
            *kept = info;
            return target;
        }
        DrgDeleteDraginfoStrHandles(info);
        DrgFreeDraginfo(info);
        return target;
    }

    // hab_ is declared before hmq_, so the queue is created on an initialized anchor block, and
    // both exist before the constructor body runs.
    HAB hab_ = WinInitialize(0);
    HMQ hmq_ = WinCreateMsgQueue(hab_, 0);
    HWND top_ = NULLHANDLE;
    HWND source_ = NULLHANDLE;
};

TEST_F(DragTest, OverTwoWindowsAndDroppedOnTheSecond) {
    HWND refusing = Child(100, DOR_NODROPOP);
    HWND accepting = Child(200, DOR_DROP);
    // Each script step names a window, a point in that window's coordinates and the keys held. The
    // drag ends with a drop after the last step.
    HWND target =
        Drag({{{refusing, {5, 5}, 0}, {accepting, {5, 5}, KC_CTRL}, {accepting, {7, 9}, KC_SHIFT}},
              DragEnd::kDrop});

    EXPECT_EQ(target, accepting);
    // Moving from one window to the next sends DM_DRAGLEAVE to the first. The keys of each step
    // set the operation (none gives DO_DEFAULT, Ctrl DO_COPY, Shift DO_MOVE). The drop carries the
    // last operation and the last point.
    const std::vector<Seen> expected = {
        {refusing, DM_DRAGOVER, DO_DEFAULT, OnDesktop(refusing, {5, 5})},
        {refusing, DM_DRAGLEAVE, DO_DEFAULT, {0, 0}},
        {accepting, DM_DRAGOVER, DO_COPY, OnDesktop(accepting, {5, 5})},
        {accepting, DM_DRAGOVER, DO_MOVE, OnDesktop(accepting, {7, 9})},
        {accepting, DM_DROP, DO_MOVE, OnDesktop(accepting, {7, 9})},
    };
    EXPECT_EQ(TakeSeen(), expected);

    std::optional<DragOutcome> outcome = TakeDragOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->source, source_);
    EXPECT_EQ(outcome->target, accepting);
    // One answer is kept for each step of the script, in order.
    ASSERT_EQ(outcome->answers.size(), 3u);
    EXPECT_EQ(SHORT1FROMMR(outcome->answers[0]), DOR_NODROPOP);
    EXPECT_EQ(SHORT1FROMMR(outcome->answers[1]), DOR_DROP);
    EXPECT_EQ(SHORT2FROMMR(outcome->answers[1]), DO_COPY);
    // Item names are the container name followed by the source name.
    EXPECT_EQ(outcome->items, (std::vector<std::string>{"C:\\DIR\\a.txt", "C:\\DIR\\b.txt"}));
}

TEST_F(DragTest, RefusedOrCancelledDropsLeaveTheTargetAndReturnNothing) {
    HWND refusing = Child(100, DOR_NODROPOP);
    HWND accepting = Child(200, DOR_DROP);

    // A drop over a window that refused gets DM_DRAGLEAVE instead of DM_DROP, and DrgDrag returns
    // no target.
    EXPECT_EQ(Drag({{{refusing, {5, 5}, 0}}, DragEnd::kDrop}), NULLHANDLE);
    EXPECT_EQ(TakeSeen(),
              (std::vector<Seen>{{refusing, DM_DRAGOVER, DO_DEFAULT, OnDesktop(refusing, {5, 5})},
                                 {refusing, DM_DRAGLEAVE, DO_DEFAULT, {0, 0}}}));

    // Cancelling over a window that accepts also sends only DM_DRAGLEAVE, which still carries the
    // Ctrl operation.
    EXPECT_EQ(Drag({{{accepting, {5, 5}, KC_CTRL}}, DragEnd::kCancel}), NULLHANDLE);
    EXPECT_EQ(TakeSeen(),
              (std::vector<Seen>{{accepting, DM_DRAGOVER, DO_COPY, OnDesktop(accepting, {5, 5})},
                                 {accepting, DM_DRAGLEAVE, DO_COPY, {0, 0}}}));

    // Over none of our windows the drop goes nowhere.
    EXPECT_EQ(Drag({{{accepting, {5, 5}, 0}, {NULLHANDLE, {0, 0}, 0}}, DragEnd::kDrop}),
              NULLHANDLE);
    // Only the last message is checked: the window left behind gets DM_DRAGLEAVE and no DM_DROP.
    EXPECT_EQ(TakeSeen().back().msg, DM_DRAGLEAVE);
}

TEST_F(DragTest, AWindowThatNeverTakesTheDropIsNotAskedAgainUntilThePointerLeavesIt) {
    HWND never = Child(100, DOR_NEVERDROP);
    HWND other = Child(200, DOR_NODROP);
    // The second step stays over never with Ctrl, the third moves to other, and the fourth comes
    // back to never.
    Drag({{{never, {5, 5}, 0}, {never, {6, 6}, KC_CTRL}, {other, {5, 5}, 0}, {never, {7, 7}, 0}},
          DragEnd::kCancel});
    std::vector<ULONG> toNever;
    for (const Seen& s : TakeSeen()) {
        if (s.hwnd == never) {
            toNever.push_back(s.msg);
        }
    }
    // The second step sends never no DM_DRAGOVER. Leaving it for other ends that, so coming back
    // asks it again.
    EXPECT_EQ(toNever, (std::vector<ULONG>{DM_DRAGOVER, DM_DRAGLEAVE, DM_DRAGOVER, DM_DRAGLEAVE}));
    std::optional<DragOutcome> outcome = TakeDragOutcome();
    ASSERT_TRUE(outcome);
    // The answer for the step that sent no message stays the DOR_NEVERDROP given before.
    EXPECT_EQ(SHORT1FROMMR(outcome->answers[1]), DOR_NEVERDROP);
}

// The drop target hands the drag information to a window of another thread,
// which takes it up after the source has freed it, as an object window does.
std::atomic<bool> sourceFreed = false;
std::atomic<bool> tookItUp = false;
constexpr ULONG kTakeUp = WM_USER + 1;

MRESULT EXPENTRY LateTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == DM_DRAGOVER) {
        return MRFROM2SHORT(DOR_DROP, DO_MOVE);
    }
    if (msg == DM_DROP) {
        // Posting lets DM_DROP return before the drag information is touched. mp1 carries the
        // PDRAGINFO through.
        WinPostMsg(hwnd, kTakeUp, mp1, nullptr);
        return nullptr;
    }
    if (msg == kTakeUp) {
        // Blocks this thread until the source has made its DrgFreeDraginfo call.
        sourceFreed.wait(false);
        auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
        char name[32] = "";
        // Access must succeed after the source's free, and both items with their strings must
        // still be readable. The second name, b.txt, is 5 characters long.
        tookItUp =
            DrgAccessDraginfo(info) && DrgQueryDragitemCount(info) == 2 &&
            DrgQueryStrName(DrgQueryDragitemPtr(info, 1)->hstrSourceName, sizeof name, name) == 5 &&
            std::strcmp(name, "b.txt") == 0;
        // The target releases its own share of the strings and the block.
        DrgDeleteDraginfoStrHandles(info);
        DrgFreeDraginfo(info);
        // Ends the thread's WinGetMsg loop.
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(DragTest, ATargetOnAnotherThreadTakesTheDropUpAfterTheSourceFreedIt) {
    // Published by the target thread once its window exists. The main thread waits on it before
    // scripting the drag.
    std::atomic<HWND> target = NULLHANDLE;
    std::thread targetThread([&] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "DragTestLate", LateTargetProc, 0, 0);
        // Created under HWND_OBJECT, so the window is an object window that is never shown.
        HWND hwnd = WinCreateWindow(HWND_OBJECT, "DragTestLate", "", 0, 0, 0, 10, 10, NULLHANDLE,
                                    HWND_TOP, 1, nullptr, nullptr);
        target = hwnd;
        target.notify_all();
        QMSG qmsg;
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
        }
        WinDestroyWindow(hwnd);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    target.wait(NULLHANDLE);
    PDRAGINFO info = nullptr;
    // Keeps info, so the string handles are left for the target to delete.
    EXPECT_EQ(Drag({{{target, {1, 1}, 0}}, DragEnd::kDrop}, &info), target.load());
    // The source's free must succeed even though the target still has to take the block up.
    EXPECT_TRUE(DrgFreeDraginfo(info));
    // Only now may the posted kTakeUp handler read the block.
    sourceFreed = true;
    sourceFreed.notify_all();
    targetThread.join();
    EXPECT_TRUE(tookItUp);
}

// A container as source and target: button 2 dragged over its records.
struct ContainerDrag {
    // Each WM_CONTROL drag notification as its code and the record it named, or null for
    // CN_DRAGLEAVE.
    std::vector<std::pair<USHORT, PRECORDCORE>> notifications;
    HWND dropped = NULLHANDLE;
};
// Non-null only while the container test runs. Otherwise the owner passes everything to
// WinDefWindowProc.
ContainerDrag* containerDrag = nullptr;

MRESULT EXPENTRY ContainerOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_CONTROL || containerDrag == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    // The notification code is in the high short of mp1.
    const USHORT code = SHORT2FROMMP(mp1);
    if (code == CN_INITDRAG) {
        auto* init = static_cast<PCNRDRAGINIT>(PVOIDFROMMP(mp2));
        containerDrag->notifications.emplace_back(code, init->pRecord);
        PDRAGINFO info = DrgAllocDraginfo(1);
        DRAGITEM item{};
        item.hwndItem = init->hwndCnr;
        // The item's source name is the record's icon text, which is why the outcome lists "one".
        item.hstrSourceName = DrgAddStrHandle(init->pRecord->pszIcon);
        item.fsSupportedOps = DO_COPYABLE;
        DrgSetDragitem(info, &item, sizeof item, 0);
        // One icon image using the system file pointer, offset by -14 on both axes.
        DRAGIMAGE image{sizeof image, 0,        WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE),
                        {0, 0},       DRG_ICON, -14,
                        -14};
        // The drag runs inside the CN_INITDRAG handler, and DrgDrag returns the window that took
        // the drop.
        containerDrag->dropped = DrgDrag(init->hwndCnr, info, &image, 1, VK_BUTTON2, nullptr);
        DrgDeleteDraginfoStrHandles(info);
        DrgFreeDraginfo(info);
        return nullptr;
    }
    if (code == CN_DRAGOVER || code == CN_DROP) {
        auto* info = static_cast<PCNRDRAGINFO>(PVOIDFROMMP(mp2));
        containerDrag->notifications.emplace_back(code, info->pRecord);
        // Both over and drop are answered as acceptable for copying.
        return MRFROM2SHORT(DOR_DROP, DO_COPY);
    }
    if (code == CN_DRAGLEAVE) {
        containerDrag->notifications.emplace_back(code, nullptr);
    }
    return nullptr;
}

TEST_F(DragTest, ContainerRecordDraggedOntoAnotherRecordOfTheSameContainer) {
    ContainerRegisterClass(hab_);
    WinRegisterClass(hab_, "DragTestCnrOwner", ContainerOwnerProc, 0, 0);
    HWND owner = WinCreateWindow(HWND_DESKTOP, "DragTestCnrOwner", "", WS_VISIBLE, 0, 0, 300, 200,
                                 NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    HWND container = WinCreateWindow(owner, WC_CONTAINER, "", WS_VISIBLE | CCS_MULTIPLESEL, 0, 0,
                                     300, 200, owner, HWND_TOP, 302, nullptr, nullptr);
    CNRINFO cnrInfo{};
    cnrInfo.cb = sizeof cnrInfo;
    cnrInfo.flWindowAttr = CV_TEXT;
    WinSendMsg(container, CM_SETCNRINFO, MPFROMP(&cnrInfo), MPFROMLONG(CMA_FLWINDOWATTR));
    // Static, so the strings outlive the records that point at them.
    static char names[2][8] = {"one", "two"};
    auto* first = static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(0), MPFROMLONG(2))));
    PRECORDCORE records[2] = {first, first->preccNextRecord};
    for (int i = 0; i < 2; ++i) {
        records[i]->pszIcon = records[i]->pszText = records[i]->pszName = names[i];
    }
    RECORDINSERT insert{
        sizeof insert, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, TRUE, CMA_TOP, 2};
    WinSendMsg(container, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&insert));
    // The record rectangle is in workspace coordinates. Adding the viewport origin gives window
    // coordinates, 3 pixels into the text and halfway up it.
    auto middleOf = [&](PRECORDCORE record) {
        QUERYRECORDRECT query{sizeof query, record, FALSE, CMA_TEXT};
        RECTL rect{};
        WinSendMsg(container, CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query));
        RECTL viewport{};
        WinSendMsg(container, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
                   MPFROM2SHORT(CMA_WINDOW, FALSE));
        return POINTL{rect.xLeft + viewport.xLeft + 3,
                      (rect.yBottom + rect.yTop) / 2 + viewport.yBottom};
    };

    ContainerDrag drag;
    containerDrag = &drag;
    // While the container drags, the script moves over the second record with Ctrl and drops
    // there.
    ScriptNextDrag({{{container, middleOf(records[1]), KC_CTRL}}, DragEnd::kDrop});
    POINTL from = middleOf(records[0]);
    // Pressing on the first record and moving 20 pixels starts the container's own drag, which
    // reaches the owner as CN_INITDRAG.
    pm::testhooks::Drag(container, from, POINTL{from.x + 20, from.y});
    std::optional<DragOutcome> outcome = TakeDragOutcome();
    // Reset before the checks, so a failed assertion leaves no pointer to the local drag.
    containerDrag = nullptr;

    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->source, container);
    EXPECT_EQ(outcome->items, std::vector<std::string>{"one"});
    EXPECT_EQ(drag.dropped, container);
    const std::vector<std::pair<USHORT, PRECORDCORE>> expected = {
        {CN_INITDRAG, records[0]}, {CN_DRAGOVER, records[1]}, {CN_DROP, records[1]}};
    EXPECT_EQ(drag.notifications, expected);
    WinDestroyWindow(owner);
}

}  // namespace
