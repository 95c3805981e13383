// The notebook as a window: pages, tabs, turning with buttons and keys, and
// page windows made only when their page is first selected.
#include <gtest/gtest.h>

#include <os2.h>

#include <map>

#include "message_sequence.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm_test_window.h"

namespace {

using testsupport::MessageLog;
using testsupport::Mouse;
using testsupport::Notification;
using testsupport::PressKey;

constexpr USHORT kNotebookId = 1301;
constexpr int kOwner = 0;

// The owner loads a page's window the first time the page is selected, as
// the settings notebook does, and counts how often it did.
std::map<ULONG, int>* pagesLoaded = nullptr;

MRESULT LazyOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == BKN_PAGESELECTED) {
        auto* notify = static_cast<PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2));
        HWND page = HWNDFROMMP(WinSendMsg(notify->hwndBook, BKM_QUERYPAGEWINDOWHWND,
                                          MPFROMLONG(notify->ulPageIdNew), MPVOID));
        if (page == NULLHANDLE) {
            page = WinCreateWindow(notify->hwndBook, WC_MLE, "page", 0, 0, 0, 10, 10, hwnd,
                                   HWND_TOP, notify->ulPageIdNew, nullptr, nullptr);
            WinSendMsg(notify->hwndBook, BKM_SETPAGEWINDOWHWND, MPFROMLONG(notify->ulPageIdNew),
                       MPFROMHWND(page));
            ++(*pagesLoaded)[notify->ulPageIdNew];
        }
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class NotebookTest : public ::testing::Test {
  protected:
    NotebookTest() {
        pm::controls::RegisterStandardControls();
        pagesLoaded = &loaded_;
        WinRegisterClass(pm_.hab(), "LazyOwner", LazyOwnerProc, 0, 8);
        owner_ = WinCreateWindow(pm_.owner(), "LazyOwner", "", WS_VISIBLE, 0, 0, 400, 300,
                                 pm_.owner(), HWND_TOP, 1300, nullptr, nullptr);
        book_ = WinCreateWindow(owner_, WC_NOTEBOOK, "", WS_VISIBLE | WS_TABSTOP, 0, 0, 400, 300,
                                owner_, HWND_TOP, kNotebookId, nullptr, nullptr);
        WinSendMsg(book_, BKM_SETDIMENSIONS, MPFROM2SHORT(90, 30), MPFROMSHORT(BKA_MAJORTAB));
        WinSendMsg(book_, BKM_SETDIMENSIONS, MPFROM2SHORT(25, 30), MPFROMSHORT(BKA_PAGEBUTTON));
        paths_ = Insert(BKA_MAJOR | BKA_AUTOPAGESIZE, "Paths");
        user1_ = Insert(BKA_MAJOR | BKA_AUTOPAGESIZE | BKA_STATUSTEXTON, "User");
        user2_ = Insert(BKA_AUTOPAGESIZE | BKA_STATUSTEXTON, nullptr);
        search_ = Insert(BKA_MAJOR | BKA_AUTOPAGESIZE, "Search");
        MessageLog::Instance().Watch(owner_, kOwner);
        MessageLog::Instance().Clear();
    }
    ~NotebookTest() override { pagesLoaded = nullptr; }

    ULONG Insert(USHORT style, PCSZ tab) {
        ULONG id =
            LONGFROMMR(WinSendMsg(book_, BKM_INSERTPAGE, MPVOID, MPFROM2SHORT(style, BKA_LAST)));
        if (tab != nullptr) {
            WinSendMsg(book_, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(tab));
        }
        return id;
    }
    ULONG TopPage() const {
        return LONGFROMMR(WinSendMsg(book_, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_TOP, 0)));
    }
    HWND PageWindow(ULONG id) const {
        return HWNDFROMMP(WinSendMsg(book_, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(id), MPVOID));
    }

    testsupport::PmTestThread pm_;
    std::map<ULONG, int> loaded_;
    HWND owner_ = NULLHANDLE;
    HWND book_ = NULLHANDLE;
    ULONG paths_ = 0, user1_ = 0, user2_ = 0, search_ = 0;
};

TEST_F(NotebookTest, PagesAreLoadedOnTheirFirstSelectionOnly) {
    EXPECT_EQ(TopPage(), paths_);
    EXPECT_EQ(PageWindow(search_), NULLHANDLE);
    WinSendMsg(book_, BKM_TURNTOPAGE, MPFROMLONG(search_), MPVOID);
    EXPECT_MESSAGES(kOwner, {Notification(kNotebookId, BKN_PAGESELECTEDPENDING),
                             Notification(kNotebookId, BKN_PAGESELECTED)});
    HWND search = PageWindow(search_);
    ASSERT_NE(search, NULLHANDLE);
    EXPECT_TRUE(WinIsWindowVisible(search));
    WinSendMsg(book_, BKM_TURNTOPAGE, MPFROMLONG(user1_), MPVOID);
    EXPECT_FALSE(WinIsWindowVisible(search));
    WinSendMsg(book_, BKM_TURNTOPAGE, MPFROMLONG(search_), MPVOID);
    EXPECT_EQ(PageWindow(search_), search);
    EXPECT_TRUE(WinIsWindowVisible(search));
    EXPECT_EQ(loaded_, (std::map<ULONG, int>{{search_, 1}, {user1_, 1}}));
}

TEST_F(NotebookTest, PageButtonsAndKeysTurnPageByPage) {
    // The page buttons sit at the bottom, left of the tab column.
    LONG forwardX = 400 - 90 - 25 / 2;
    Mouse(book_, WM_BUTTON1DOWN, forwardX, 15);
    EXPECT_EQ(TopPage(), user1_);
    Mouse(book_, WM_BUTTON1DOWN, forwardX, 15);
    EXPECT_EQ(TopPage(), user2_);
    Mouse(book_, WM_BUTTON1DOWN, forwardX - 25, 15);
    EXPECT_EQ(TopPage(), user1_);
    PressKey(book_, VK_PAGEDOWN);
    PressKey(book_, VK_PAGEDOWN);
    EXPECT_EQ(TopPage(), search_);
    PressKey(book_, VK_PAGEDOWN);  // the last page stays
    EXPECT_EQ(TopPage(), search_);
}

TEST_F(NotebookTest, TabsTurnToTheirMajorPage) {
    // Tabs stack down the right edge from the top: Paths, User, Search.
    Mouse(book_, WM_BUTTON1DOWN, 400 - 45, 300 - 4 - 30 - 15);
    EXPECT_EQ(TopPage(), user1_);
    WinSetFocus(HWND_DESKTOP, book_);
    PressKey(book_, VK_DOWN);
    EXPECT_EQ(TopPage(), search_);
    PressKey(book_, VK_UP);
    EXPECT_EQ(TopPage(), user1_);
}

TEST_F(NotebookTest, KeysThePageDoesNotUseReachTheOwner) {
    MessageLog::Instance().Clear();
    PressKey(book_, VK_ESC);
    EXPECT_MESSAGES(kOwner, {{WM_CHAR}});
}

TEST_F(NotebookTest, DeletingTheTopPageTurnsToTheNext) {
    WinSendMsg(book_, BKM_TURNTOPAGE, MPFROMLONG(user2_), MPVOID);
    WinSendMsg(book_, BKM_DELETEPAGE, MPFROMLONG(user2_), MPFROMSHORT(BKA_SINGLE));
    EXPECT_EQ(TopPage(), search_);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(book_, BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 3u);
}

}  // namespace
