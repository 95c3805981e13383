// Drags through the platform's scripted drag, on the whole program with
// temporary drives: where a drop lands, what it preselects, what the chosen
// operation does on disk, and what is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "file_dialog_fixture.h"
#include "fileops/workers.h"
#include "mainwin/events_lifecycle.h"
#include "panels/container_queries.h"
#include "panels/drive_button_drop.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/test_hooks.h"
#include "resources/file_dialog_ids.h"
#include "scripted_drag.h"

namespace {

using namespace resources;
using filedialogtest::FileDialogTest;
using pm::testhooks::DragEnd;
using pm::testhooks::DragOutcome;
using pm::testhooks::DragScript;
using pm::testhooks::DragStep;

constexpr USHORT kDriveRefreshTimer = 22223;
using testsupport::kInsideButton;

class DragDropTest : public FileDialogTest {
  protected:
    void SetUp() override {
        MakeDirectory("c/work/sub");
        MakeFile("c/work/a.txt", "alpha\n");
        MakeFile("c/work/b.txt", "beta\n");
        MakeFile("c/work/c.txt", "gamma\n");
        MakeDirectory("d/in");
        StartAt("C:\\work", "C:\\");
    }

    HWND Files() { return State().fileContainer; }
    HWND Tree() { return State().treeContainer; }

    HWND DriveButton(const std::string& label) {
        HWND button = testsupport::DriveButtonLabelled(State(), label);
        EXPECT_NE(button, NULLHANDLE) << "no drive button " << label;
        return button;
    }
    POINTL PointOf(HWND container, const std::string& name) {
        FileRecord* record = FindRecord(container, name);
        EXPECT_NE(record, nullptr) << name;
        return record ? testsupport::RecordPoint(container, *record) : POINTL{0, 0};
    }
    POINTL EmptySpace(HWND container) { return testsupport::EmptySpaceOf(container); }
    void StartDragOf(HWND container, const std::string& name, DragScript script) {
        FileRecord* record = FindRecord(container, name);
        ASSERT_NE(record, nullptr) << name;
        drag_.Start(State(), container, *record, std::move(script));
    }
    // Drags and drops at one place; returns the choose-destination dialog.
    HWND DropAt(HWND container, const std::string& name, DragStep step) {
        StartDragOf(container, name, DragScript{{step}, DragEnd::kDrop});
        HWND dialog = pm::dialog::testing::WaitForDialog(kDestinationDialogId);
        EXPECT_NE(dialog, NULLHANDLE) << "no choose-destination dialog";
        Idle();
        return dialog;
    }
    // A drag whose drop is refused ends without a dialog.
    DragOutcome RefusedDrag(HWND container, const std::string& name, DragStep step) {
        StartDragOf(container, name, DragScript{{step}, DragEnd::kDrop});
        std::optional<DragOutcome> outcome = pm::testhooks::TakeDragOutcome();
        EXPECT_TRUE(outcome.has_value());
        WaitForWorkers();
        return outcome.value_or(DragOutcome{});
    }
    // Checks an operation in the dialog and accepts it.
    void Choose(HWND dialog, ULONG operation) {
        pm::dialog::testing::PressButton(dialog, operation);
        Idle();
        Press(dialog, kDestinationOk);
    }
    bool OnC(const std::string& path) { return std::filesystem::exists(DriveRoot('C') / path); }
    bool OnD(const std::string& path) { return std::filesystem::exists(DriveRoot('D') / path); }

    testsupport::ScriptedDrag drag_;
};

// Where a drop lands and which operation the keys preselect.
TEST_F(DragDropTest, TheDialogOpensOnTheDropTargetWithTheKeysOperation) {
    struct Case {
        const char* what;
        bool fromTree;
        const char* dropOn;  // a record of the file pane, "" for empty space
        USHORT keys;
        const char* target;
        ULONG preselected;
    };
    const Case cases[] = {
        {"on a file: its directory", false, "b.txt", KC_CTRL, "C:\\work", kDestinationCopy},
        {"on a directory: that directory", false, "sub\\", KC_CTRL, "C:\\work\\sub",
         kDestinationCopy},
        {"on empty space of the file pane: the source directory", false, "", KC_SHIFT, "C:\\work",
         kDestinationMove},
        {"on empty space of the tree: the root", true, "", 0, "C:\\", kDestinationMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND target = c.fromTree ? Tree() : Files();
        POINTL point = *c.dropOn ? PointOf(Files(), c.dropOn) : EmptySpace(target);
        HWND dialog = DropAt(Files(), "a.txt", DragStep{target, point, c.keys});
        EXPECT_EQ(Field(dialog, kDestinationTarget), c.target);
        EXPECT_EQ(WinQueryButtonCheckstate(dialog, c.preselected), 1);
        Press(dialog, kDestinationCancel);
    }
    EXPECT_TRUE(OnC("work/a.txt"));
    EXPECT_FALSE(OnC("work/sub/a.txt"));
}

// The chosen operation is carried out on the dragged record, here one
// dragged alone onto drive D:'s button while other files are marked.
TEST_F(DragDropTest, TheChosenOperationActsOnTheRecordDraggedAlone) {
    MarkInFiles({"b.txt", "c.txt"});
    HWND dialog = DropAt(Files(), "a.txt", DragStep{DriveButton("D:"), kInsideButton, KC_CTRL});
    EXPECT_EQ(Field(dialog, kDestinationTarget), "D:\\");
    Choose(dialog, kDestinationCopy);
    EXPECT_TRUE(OnD("a.txt"));
    EXPECT_TRUE(OnC("work/a.txt"));
    EXPECT_FALSE(OnD("b.txt"));
    EXPECT_FALSE(OnD("c.txt"));
    EXPECT_EQ(State().destinationPath, "D:\\");
}

TEST_F(DragDropTest, DraggingAMarkedRecordTakesEveryMarkedRecord) {
    MarkInFiles({"b.txt", "c.txt"});
    HWND dialog = DropAt(Files(), "b.txt", DragStep{DriveButton("D:"), kInsideButton, KC_CTRL});
    Choose(dialog, kDestinationCopy);
    EXPECT_TRUE(OnD("b.txt"));
    EXPECT_TRUE(OnD("c.txt"));
    EXPECT_FALSE(OnD("a.txt"));
}

TEST_F(DragDropTest, ADragWithoutAKeyMoves) {
    HWND dialog = DropAt(Files(), "a.txt", DragStep{Files(), PointOf(Files(), "sub\\"), 0});
    EXPECT_EQ(WinQueryButtonCheckstate(dialog, kDestinationMove), 1);
    Press(dialog, kDestinationOk);
    EXPECT_TRUE(OnC("work/sub/a.txt"));
    EXPECT_FALSE(OnC("work/a.txt"));
    EXPECT_EQ(FindRecord(Files(), "a.txt"), nullptr);
}

TEST_F(DragDropTest, AnAppendDropListsOnlyTheDraggedFile) {
    MarkInFiles({"c.txt"});
    HWND dialog = DropAt(Files(), "a.txt", DragStep{DriveButton("D:"), kInsideButton, KC_CTRL});
    pm::dialog::testing::PressButton(dialog, kDestinationAppend);
    Idle();
    pm::dialog::testing::PressButton(dialog, kDestinationOk);
    HWND append = pm::dialog::testing::WaitForDialog(kAppendDialogId);
    ASSERT_NE(append, NULLHANDLE);
    Idle();
    EXPECT_EQ(ListItems(append, kAppendList), std::vector<std::string>{"a.txt"});
    Press(append, kAppendCancel);
}

TEST_F(DragDropTest, ACancelledDialogChangesNothing) {
    HWND dialog = DropAt(Files(), "a.txt", DragStep{DriveButton("D:"), kInsideButton, KC_SHIFT});
    Press(dialog, kDestinationCancel);
    EXPECT_TRUE(OnC("work/a.txt"));
    EXPECT_FALSE(OnD("a.txt"));
    EXPECT_EQ(State().destinationPath, "C:\\");
    EXPECT_EQ(State().sourcePath, "C:\\work");
}

// The drive bar is built anew (refresh): its new buttons take drops as the
// old ones did, each at the root of its own drive.
TEST_F(DragDropTest, DriveButtonsTakeDropsAfterTheBarWasRebuilt) {
    HWND before = DriveButton("D:");
    Send(State().client, WM_TIMER, MPFROMSHORT(kDriveRefreshTimer));
    WaitForWorkers();
    HWND after = DriveButton("D:");
    ASSERT_NE(after, NULLHANDLE);
    EXPECT_FALSE(WinIsWindow(State().hab, before)) << "the bar was not rebuilt";
    HWND dialog = DropAt(Files(), "a.txt", DragStep{after, kInsideButton, KC_CTRL});
    EXPECT_EQ(Field(dialog, kDestinationTarget), "D:\\");
    Choose(dialog, kDestinationCopy);
    EXPECT_TRUE(OnD("a.txt"));
}

// The bookmark button names no drive; other programs' drags and unknown
// key combinations are refused where they are.
TEST_F(DragDropTest, RefusedDropsOpenNoDialog) {
    DragOutcome outcome =
        RefusedDrag(Files(), "a.txt", DragStep{DriveButton("*"), kInsideButton, KC_CTRL});
    ASSERT_EQ(outcome.answers.size(), 1u);
    EXPECT_EQ(SHORT1FROMMR(outcome.answers[0]), DOR_NEVERDROP);

    outcome = RefusedDrag(Files(), "a.txt", DragStep{Files(), EmptySpace(Files()), KC_ALT});
    ASSERT_EQ(outcome.answers.size(), 1u);
    EXPECT_EQ(SHORT1FROMMR(outcome.answers[0]), DOR_NODROPOP);
    EXPECT_TRUE(OnC("work/a.txt"));
    EXPECT_EQ(pm::testhooks::FindTopLevelWindow("Choose Destination"), NULLHANDLE);
}

TEST_F(DragDropTest, DragsFromOtherWindowsAreRefused) {
    HWND stranger = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "stranger", 0, 0, 0, 10, 10,
                                    NULLHANDLE, HWND_TOP, 77, nullptr, nullptr);
    ASSERT_NE(stranger, NULLHANDLE);
    PDRAGINFO dragInfo = DrgAllocDraginfo(1);
    DRAGITEM item{};
    item.hwndItem = stranger;
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    item.hstrContainerName = DrgAddStrHandle("C:\\work\\");
    item.hstrSourceName = DrgAddStrHandle("a.txt");
    item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
    DrgSetDragitem(dragInfo, &item, sizeof item, 0);
    pm::testhooks::ScriptNextDrag(DragScript{{DragStep{Files(), EmptySpace(Files()), KC_CTRL},
                                              DragStep{DriveButton("D:"), kInsideButton, KC_CTRL}},
                                             DragEnd::kDrop});
    HWND target = DrgDrag(stranger, dragInfo, nullptr, 0, VK_BUTTON2, nullptr);
    std::optional<DragOutcome> outcome = pm::testhooks::TakeDragOutcome();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->answers.size(), 2u);
    EXPECT_EQ(SHORT1FROMMR(outcome->answers[0]), DOR_NODROPOP);
    EXPECT_EQ(SHORT1FROMMR(outcome->answers[1]), DOR_NEVERDROP);
    EXPECT_EQ(target, NULLHANDLE);
    DrgDeleteDraginfoStrHandles(dragInfo);
    DrgFreeDraginfo(dragInfo);
    WinDestroyWindow(stranger);
}

// The inverted border: drawn twice, the button looks as before; a drag
// that passes over a button and leaves it restores it too.
TEST_F(DragDropTest, TheDropEmphasisDrawnTwiceRestoresTheButton) {
    HWND button = DriveButton("D:");
    Idle();
    QImage original = pm::testhooks::Snapshot(button);
    ToggleDropEmphasis(button);
    EXPECT_NE(pm::testhooks::Snapshot(button), original);
    ToggleDropEmphasis(button);
    EXPECT_EQ(pm::testhooks::Snapshot(button), original);

    RefusedDrag(Files(), "a.txt",
                DragStep{button, kInsideButton, KC_ALT});  // over the button, then dropped nowhere
    Idle();
    EXPECT_EQ(pm::testhooks::Snapshot(button), original);
}

// The record dragged alone left the list while the dialog was open (it was
// renamed and the panes refreshed): the drop acts neither on it nor on the
// record the refill may have put at its address.
TEST_F(DragDropTest, ARecordRefilledAwayWhileTheDialogIsOpenIsLeftAlone) {
    HWND dialog = DropAt(Files(), "a.txt", DragStep{DriveButton("D:"), kInsideButton, KC_CTRL});
    std::filesystem::rename(DriveRoot('C') / "work/a.txt", DriveRoot('C') / "work/z.txt");
    WinPostMsg(State().client, kMsgRefreshPanes, nullptr, nullptr);
    WaitForWorkers();
    ASSERT_EQ(FindRecord(Files(), "a.txt"), nullptr) << "the list was not refilled";
    Choose(dialog, kDestinationCopy);
    EXPECT_FALSE(OnD("a.txt"));
    EXPECT_FALSE(OnD("z.txt"));
    EXPECT_TRUE(OnC("work/z.txt"));
}

// Sweeping a selection with the pointer resting below the list scrolls
// one record at every second movement there: the scroll gate alternates.
TEST_F(DragDropTest, SweepingPastTheBottomEdgeMovesTheCursorDown) {
    using pm::MouseAction;
    std::vector<std::string> names = RecordNames(Files());
    auto indexOf = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    POINTL start = PointOf(Files(), "a.txt");
    pm::testhooks::InjectMouse(Files(), start, MouseAction::kMove, 0);
    pm::testhooks::InjectMouse(Files(), start, MouseAction::kButtonDown, 1);
    WaitForWorkers();
    ASSERT_NE(CursoredRecord(Files()), nullptr);
    ASSERT_EQ(std::string(CursoredRecord(Files())->displayName), "a.txt");
    for (int movement = 0; movement < 3; ++movement) {
        pm::testhooks::InjectMouse(Files(), POINTL{start.x, 3}, MouseAction::kMove, 0);
        WaitForWorkers();
    }
    pm::testhooks::InjectMouse(Files(), POINTL{start.x, 3}, MouseAction::kButtonUp, 1);
    WaitForWorkers();
    ASSERT_NE(CursoredRecord(Files()), nullptr);
    EXPECT_EQ(indexOf(CursoredRecord(Files())->displayName), indexOf("a.txt") + 2);
    EXPECT_EQ(State().dragAutoScroll.Load(), 0u);
}

}  // namespace
