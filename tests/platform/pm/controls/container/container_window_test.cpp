// The container as a window: what its owner receives and in what order, keys
// sent by a program, owner drawing and one painted snapshot per view checked
// against the record rectangles.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "container_window_fixture.h"
#include "message_sequence.h"
#include "pm/look.h"

namespace cnrwindowtest {
namespace {

using testsupport::kOptional;
using testsupport::Notification;

MPARAM PointAt(const RECTL& rect) {
    return MPFROM2SHORT(static_cast<USHORT>(rect.xLeft + 2),
                        static_cast<USHORT>((rect.yBottom + rect.yTop) / 2));
}

class WindowTest : public ContainerWindowTest {
  protected:
    WindowTest() {
        SetView(CV_TEXT);
        records = Insert({"alpha", "beta", "gamma", "delta"});
    }
    void Click(int index, USHORT keys = 0) {
        const MPARAM at = PointAt(WindowRect(records[index]));
        Send(WM_BUTTON1DOWN, at, MPFROM2SHORT(0, keys));
        Send(WM_BUTTON1UP, at, MPFROM2SHORT(0, keys));
    }
    void Key(USHORT virtualKey) {
        Send(WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, virtualKey));
    }
    std::vector<PRECORDCORE> records;
};

TEST_F(WindowTest, TheOwnerHearsOfClicksKeysAndEnterInOrder) {
    Click(1);
    EXPECT_MESSAGES(1, {{WM_ACTIVATE, kOptional},
                        Notification(kContainerId, CN_SETFOCUS, kOptional),
                        Notification(kContainerId, CN_EMPHASIS),
                        Notification(kContainerId, CN_EMPHASIS)});
    Key(VK_DOWN);
    EXPECT_MESSAGES(
        1, {Notification(kContainerId, CN_EMPHASIS), Notification(kContainerId, CN_EMPHASIS)});
    Key(VK_ENTER);
    EXPECT_MESSAGES(1, {Notification(kContainerId, CN_ENTER)});
    Key(VK_TAB);  // not the container's: passed to the owner
    EXPECT_MESSAGES(1, {{WM_CHAR}});
    EXPECT_EQ(Selected(), std::vector<std::string>{"beta"});
    EXPECT_EQ(NameOf(Cursored()), "gamma");
}

TEST_F(WindowTest, DragMessagesReachTheOwnerWithTheRecordUnderThePointer) {
    auto desktopPointAt = [this](const RECTL& rect) {
        POINTL at{rect.xLeft + 2, (rect.yBottom + rect.yTop) / 2};
        WinMapWindowPoints(Container(), HWND_DESKTOP, &at, 1);
        return MPFROM2SHORT(static_cast<USHORT>(at.x), static_cast<USHORT>(at.y));
    };
    auto* dragInfo = reinterpret_cast<DRAGINFO*>(0x1234);
    const RECTL below = WindowRect(records[3]);
    const RECTL empty{below.xLeft, below.yBottom - 40, below.xRight, below.yBottom - 20};

    Send(DM_DRAGOVER, dragInfo, desktopPointAt(WindowRect(records[2])));
    Send(DM_DRAGOVER, dragInfo, desktopPointAt(empty));
    Send(DM_DRAGLEAVE, dragInfo);
    Send(DM_DROP, dragInfo, desktopPointAt(WindowRect(records[1])));

    ASSERT_EQ(dragNotifications.size(), 4u);
    const std::pair<USHORT, PRECORDCORE> expected[] = {{CN_DRAGOVER, records[2]},
                                                       {CN_DRAGOVER, nullptr},
                                                       {CN_DRAGLEAVE, nullptr},
                                                       {CN_DROP, records[1]}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dragNotifications[i].first, expected[i].first) << i;
        EXPECT_EQ(dragNotifications[i].second.pRecord, expected[i].second) << i;
        EXPECT_EQ(dragNotifications[i].second.pDragInfo, dragInfo) << i;
    }
}

TEST_F(WindowTest, ASweepCapturesTheMouseAndReportsEachRowItSelects) {
    Send(WM_BUTTON1DOWN, PointAt(WindowRect(records[0])), MPFROM2SHORT(0, 0));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), Container());
    testsupport::MessageLog::Instance().Clear();
    Send(WM_MOUSEMOVE, PointAt(WindowRect(records[2])), MPFROM2SHORT(0, 0));
    Send(WM_BUTTON1UP, PointAt(WindowRect(records[2])), MPFROM2SHORT(0, 0));
    EXPECT_NE(WinQueryCapture(HWND_DESKTOP), Container());
    EXPECT_MESSAGES(1, {Notification(kContainerId, CN_EMPHASIS),    // beta selected
                        Notification(kContainerId, CN_EMPHASIS),    // gamma selected
                        Notification(kContainerId, CN_EMPHASIS),    // alpha loses the cursor
                        Notification(kContainerId, CN_EMPHASIS)});  // gamma gets it
    EXPECT_EQ(Selected(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
}

// What ScrollDown, RelocateCursor and the tree's ShowPath rely on.
TEST_F(WindowTest, KeysSentByAProgramMoveTheCursorAsIfTyped) {
    Key(VK_HOME);
    EXPECT_EQ(NameOf(Cursored()), "alpha");
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(NameOf(Cursored()), "gamma");
    Key(VK_UP);
    EXPECT_EQ(NameOf(Cursored()), "beta");
    EXPECT_TRUE(Selected().empty());
}

TEST_F(WindowTest, AnOwnerMayDestroyTheContainerFromItsNotification) {
    static HWND doomed = NULLHANDLE;
    doomed = Container();
    PFNWP previous = WinSubclassWindow(Owner(), [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == CN_EMPHASIS && doomed) {
            HWND container = doomed;
            doomed = NULLHANDLE;
            WinDestroyWindow(container);
            return MRFROMLONG(0);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    });
    Click(2);
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, Container()));
    WinSubclassWindow(Owner(), previous);
}

// A refill from a worker thread: its requests run on the container's thread
// while that thread waits in its message loop.
TEST_F(ContainerWindowTest, AnotherThreadFillsTheContainerThroughSentMessages) {
    constexpr ULONG kDone = WM_USER + 7;
    constexpr ULONG kBatches = 10;
    const HWND container = Container();
    const HWND owner = Owner();
    std::thread worker([container, owner] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        PRECORDCORE all = nullptr;
        WinSendMsg(container, CM_REMOVERECORD, &all, MPFROM2SHORT(0, CMA_FREE));
        for (ULONG batch = 0; batch < kBatches; ++batch) {
            const ULONG extra = sizeof(NamedRecord) - sizeof(RECORDCORE);
            auto* first = static_cast<PRECORDCORE>(PVOIDFROMMR(
                WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(extra), MPFROMLONG(100))));
            PRECORDCORE record = first;
            for (ULONG i = 0; i < 100; ++i, record = record->preccNextRecord) {
                auto* named = reinterpret_cast<NamedRecord*>(record);
                std::snprintf(named->name, sizeof named->name, "n%04u", batch * 100 + i);
                record->pszText = named->name;
            }
            RECORDINSERT insert{sizeof insert, reinterpret_cast<PRECORDCORE>(CMA_END),
                                nullptr,       FALSE,
                                CMA_TOP,       100};
            WinSendMsg(container, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&insert));
        }
        WinSendMsg(container, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_END));
        WinPostMsg(owner, kDone, MPVOID, MPVOID);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    QMSG qmsg;
    while (WinGetMsg(Anchor(), &qmsg, NULLHANDLE, 0, 0) && qmsg.msg != kDone) {
        WinDispatchMsg(Anchor(), &qmsg);
    }
    worker.join();
    CNRINFO info{};
    Send(CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    EXPECT_EQ(info.cRecords, kBatches * 100);
    EXPECT_EQ(NameOf(Cursored()), "n0999");
}

// CM_SEARCHSTRING walks in item order, children included, from the start
// or after a given record; a record the container does not hold is an error.
TEST_F(ContainerWindowTest, SearchStringFindsTheFirstMatchInItemOrder) {
    auto roots = Insert({"Alpha", "beta.txt", "BETA2"});
    Insert({"inner beta"}, roots[0]);
    struct Case {
        const char* text;
        ULONG prefix;
        ULONG caseSensitive;
        PRECORDCORE after;  // none: from the start
        const char* found;  // "" for none
    } cases[] = {
        {"BETA", TRUE, FALSE, nullptr, "beta.txt"},    {"BETA", TRUE, TRUE, nullptr, "BETA2"},
        {"beta", FALSE, FALSE, nullptr, "inner beta"},  // a child comes before the next root
        {"beta", TRUE, FALSE, roots[1], "BETA2"},      {"gamma", TRUE, FALSE, nullptr, ""},
        {"", TRUE, FALSE, nullptr, "Alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.prefix ? " as prefix" : " anywhere"));
        SEARCHSTRING search{sizeof search, const_cast<PSZ>(c.text), c.prefix, c.caseSensitive,
                            CV_TEXT};
        PRECORDCORE from = c.after ? c.after : reinterpret_cast<PRECORDCORE>(CMA_FIRST);
        auto found = static_cast<PRECORDCORE>(PVOIDFROMMR(Send(CM_SEARCHSTRING, &search, from)));
        EXPECT_EQ(found ? NameOf(found) : std::string(), c.found);
    }
    NamedRecord stranger{};
    SEARCHSTRING search{sizeof search, const_cast<PSZ>("a"), TRUE, FALSE, CV_TEXT};
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(Send(CM_SEARCHSTRING, &search, &stranger.core)), -1);
}

class TreeWindowTest : public ContainerWindowTest {
  protected:
    TreeWindowTest() { SetView(CV_TREE | CV_ICON | CA_TREELINE, SIZEL{18, 12}); }
};

TEST_F(TreeWindowTest, ExpandAndCollapseNotifyBeforeReturningAndShowOnlyChildrenThatExist) {
    auto roots = Insert({"C", "D"});
    auto kids = Insert({"C1", "C2"}, roots[0]);
    testsupport::MessageLog::Instance().Clear();
    Send(CM_EXPANDTREE, MPFROMP(roots[0]));
    EXPECT_MESSAGES(1, {Notification(kContainerId, CN_EXPANDTREE)});
    EXPECT_EQ(RecordRect(roots[1]).yTop, RecordRect(kids[1]).yBottom);  // D follows C2

    PRECORDCORE gone[] = {kids[0]};
    Send(CM_REMOVERECORD, MPFROMP(gone), MPFROM2SHORT(1, CMA_FREE | CMA_INVALIDATE));
    EXPECT_EQ(RecordRect(roots[1]).yTop, RecordRect(kids[1]).yBottom);
    EXPECT_EQ(RecordRect(kids[1]).yTop, RecordRect(roots[0]).yBottom);  // C2 right under C

    auto late = Insert({"C3"}, roots[0]);
    EXPECT_EQ(RecordRect(late[0]).yTop, RecordRect(kids[1]).yBottom);
    Send(CM_COLLAPSETREE, MPFROMP(roots[0]));
    EXPECT_MESSAGES(1, {Notification(kContainerId, CN_COLLAPSETREE)});
    QUERYRECORDRECT hidden{sizeof hidden, late[0], FALSE, CMA_TEXT};
    RECTL rect{};
    EXPECT_FALSE(LONGFROMMR(Send(CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&hidden))));
    EXPECT_EQ(RecordRect(roots[1]).yTop, RecordRect(roots[0]).yBottom);
}

// Owner drawing: WM_DRAWITEM per item with the record; FALSE lets the container draw.
TEST_F(WindowTest, OwnerDrawnItemsFallBackToTheContainerOnFalse) {
    SetView(CV_TEXT | CA_OWNERDRAW);
    onDrawItem = [this](const OWNERITEM& item) {
        const auto* info = static_cast<const CNRDRAWITEMINFO*>(item.hItemData);
        if (info->pRecord != records[1]) {
            return FALSE;
        }
        RECTL rect = item.rclItem;
        WinFillRect(item.hps, &rect, CLR_RED);
        return TRUE;
    };
    const QImage image = Paint();
    ASSERT_FALSE(image.isNull());
    std::vector<PRECORDCORE> asked;
    for (std::size_t i = 0; i < drawItems.size(); ++i) {
        EXPECT_EQ(drawItems[i].hItem, CMA_TEXT);
        EXPECT_EQ(drawItems[i].idItem, kContainerId);
        EXPECT_EQ(drawInfos[i].pFieldInfo, nullptr);
        asked.push_back(drawInfos[i].pRecord);
    }
    EXPECT_EQ(asked, records);
    const RECTL owned = WindowRect(records[1]);
    EXPECT_EQ(PixelAt(image, owned.xLeft + 1, owned.yBottom + 1), pm::look::Rgb(CLR_RED));
    const RECTL fallback = WindowRect(records[2]);
    EXPECT_TRUE(HasInk(image, fallback, pm::look::Background(Container())));
    EXPECT_NE(PixelAt(image, fallback.xLeft + 1, fallback.yBottom + 1), pm::look::Rgb(CLR_RED));
}

TEST_F(ContainerWindowTest, OwnerDrawnDetailColumnsNameTheirField) {
    auto fields =
        static_cast<PFIELDINFO>(PVOIDFROMMR(Send(CM_ALLOCDETAILFIELDINFO, MPFROMLONG(2))));
    fields->flData = CFA_STRING | CFA_OWNER;
    fields->offStruct = offsetof(RECORDCORE, pszText);
    fields->pNextFieldInfo->flData = CFA_ULONGLONG | CFA_RIGHT;
    fields->pNextFieldInfo->offStruct = offsetof(NamedRecord, size);
    FIELDINFOINSERT insert{sizeof insert, reinterpret_cast<PFIELDINFO>(CMA_FIRST), TRUE, 2};
    Send(CM_INSERTDETAILFIELDINFO, MPFROMP(fields), MPFROMP(&insert));
    SetView(CV_DETAIL);
    Insert({"one", "two"});
    Paint();
    ASSERT_EQ(drawInfos.size(), 2u);  // only the owner's column, once a record
    for (const CNRDRAWITEMINFO& info : drawInfos) {
        EXPECT_EQ(info.pFieldInfo, fields);
    }
}

struct ViewCase {
    const char* name;
    ULONG attributes;
    SIZEL icons;
};
// Test listings and failures show the case by its name.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapshotTest : public ContainerWindowTest, public ::testing::WithParamInterface<ViewCase> {};

// Every record's text is painted inside its rectangle, the selected one on
// the highlight colour, and nothing lies right of the records.
TEST_P(SnapshotTest, PaintedRecordsLieInTheirRectangles) {
    auto fields =
        static_cast<PFIELDINFO>(PVOIDFROMMR(Send(CM_ALLOCDETAILFIELDINFO, MPFROMLONG(1))));
    char title[] = "Name";
    fields->flData = CFA_STRING | CFA_HORZSEPARATOR;
    fields->flTitle = CFA_LEFT;
    fields->pTitleData = title;
    fields->offStruct = offsetof(RECORDCORE, pszText);
    FIELDINFOINSERT insert{sizeof insert, reinterpret_cast<PFIELDINFO>(CMA_FIRST), TRUE, 1};
    Send(CM_INSERTDETAILFIELDINFO, MPFROMP(fields), MPFROMP(&insert));
    SetView(GetParam().attributes, GetParam().icons);
    auto records = Insert({"README", "config.sys", "autoexec.bat", "os2"});
    auto kids = Insert({"dll"}, records[3]);
    Send(CM_EXPANDTREE, MPFROMP(records[3]));
    Send(CM_SETRECORDEMPHASIS, MPFROMP(records[1]), MPFROM2SHORT(TRUE, CRA_SELECTED));
    records.push_back(kids[0]);

    const QImage image = Paint();
    ASSERT_FALSE(image.isNull());
    const ULONG background = pm::look::Background(Container());
    const ULONG hilite = pm::look::HiliteBackground(Container());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!(GetParam().attributes & CV_TREE) && records[i] == kids[0]) {
            continue;  // children show in the tree view only
        }
        const RECTL text = WindowRect(records[i]);
        SCOPED_TRACE(NameOf(records[i]));
        EXPECT_TRUE(HasInk(image, text, i == 1 ? hilite : background));
        EXPECT_EQ(PixelAt(image, text.xLeft + 1, text.yBottom + 1), i == 1 ? hilite : background);
        const RECTL whole = WindowRect(records[i], CMA_ICON | CMA_TEXT);
        if (!(GetParam().attributes & CV_DETAIL)) {
            EXPECT_FALSE(
                HasInk(image, RECTL{whole.xRight + 1, whole.yBottom, whole.xRight + 6, whole.yTop},
                       background));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, SnapshotTest,
    ::testing::Values(ViewCase{"Text", CV_TEXT, {0, 0}},
                      ViewCase{"FlowedText", CV_TEXT | CV_FLOW, {0, 0}},
                      ViewCase{"FlowedNamesWithIcons", CV_NAME | CV_FLOW | CV_MINI, {16, 16}},
                      ViewCase{"Details", CV_DETAIL, {0, 0}},
                      ViewCase{"DetailsWithTitles", CV_DETAIL | CA_DETAILSVIEWTITLES, {0, 0}},
                      ViewCase{"Tree", CV_TREE | CV_ICON | CA_TREELINE, {18, 12}}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cnrwindowtest
