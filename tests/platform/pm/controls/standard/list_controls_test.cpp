// The list box and the drop-down combo box as windows: items and handles,
// selection notifications, Enter and double click, and the combo box's field.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>

#include "message_sequence.h"
#include "pm/controls/standard/combo_box.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm_test_window.h"

namespace {

using testsupport::MessageLog;
using testsupport::Mouse;
using testsupport::Notification;
using testsupport::PressKey;

constexpr USHORT kListId = 601;
constexpr USHORT kComboId = 1201;
constexpr int kOwner = 0;

std::string ItemText(HWND list, SHORT index) {
    char text[64] = {};
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof text), text);
    return text;
}

SHORT Selection(HWND list) {
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

SHORT Insert(HWND list, SHORT where, const char* text) {
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(where), MPFROMP(text))));
}

class ListBoxTest : public ::testing::Test {
  protected:
    ListBoxTest() {
        pm::controls::RegisterStandardControls();
        list_ = WinCreateWindow(pm_.owner(), WC_LISTBOX, "", WS_VISIBLE | WS_TABSTOP, 10, 10, 200,
                                120, pm_.owner(), HWND_TOP, kListId, nullptr, nullptr);
        MessageLog::Instance().Watch(pm_.owner(), kOwner);
        MessageLog::Instance().Clear();
    }

    testsupport::PmTestThread pm_;
    HWND list_ = NULLHANDLE;
};

TEST_F(ListBoxTest, SortedInsertionReturnsEachItemsPlace) {
    EXPECT_EQ(Insert(list_, LIT_SORTASCENDING, "MAIL.ZIP"), 0);
    EXPECT_EQ(Insert(list_, LIT_SORTASCENDING, "backup.zip"), 0);
    EXPECT_EQ(Insert(list_, LIT_SORTASCENDING, "Zebra.zip"), 2);
    EXPECT_EQ(Insert(list_, LIT_END, "a.zip"), 3);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 4);
    EXPECT_EQ(ItemText(list_, 0), "backup.zip");
    EXPECT_EQ(ItemText(list_, 2), "Zebra.zip");
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(1), MPVOID)), 8);
    // Inserting notifies nobody.
    EXPECT_MESSAGES(kOwner, {});
}

TEST_F(ListBoxTest, ItemHandlesHoldPointersAndFollowTheirItems) {
    int records[2];
    Insert(list_, LIT_END, "B");
    Insert(list_, LIT_END, "C");
    WinSendMsg(list_, LM_SETITEMHANDLE, MPFROMSHORT(0), MPFROMP(&records[0]));
    WinSendMsg(list_, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMP(&records[1]));
    Insert(list_, LIT_SORTASCENDING, "A");
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(list_, LM_QUERYITEMHANDLE, MPFROMSHORT(2), MPVOID)),
              &records[1]);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_DELETEITEM, MPFROMSHORT(1), MPVOID)), 2);
    EXPECT_EQ(PVOIDFROMMR(WinSendMsg(list_, LM_QUERYITEMHANDLE, MPFROMSHORT(1), MPVOID)),
              &records[1]);
    WinSendMsg(list_, LM_DELETEALL, MPVOID, MPVOID);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYITEMCOUNT, MPVOID, MPVOID)), 0);
    EXPECT_EQ(Selection(list_), LIT_NONE);
}

TEST_F(ListBoxTest, SelectingByMessageKeyAndMouseSendsSelect) {
    for (const char* name : {"one", "two", "three"}) {
        Insert(list_, LIT_END, name);
    }
    WinSendMsg(list_, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    EXPECT_MESSAGES(kOwner, {Notification(kListId, LN_SELECT)});
    EXPECT_EQ(Selection(list_), 1);
    WinSetFocus(HWND_DESKTOP, list_);
    MessageLog::Instance().Clear();
    PressKey(list_, VK_DOWN);
    EXPECT_EQ(Selection(list_), 2);
    EXPECT_MESSAGES(kOwner, {Notification(kListId, LN_SELECT)});
    // The first row is at the top of the window.
    Mouse(list_, WM_BUTTON1DOWN, 20, 110);
    EXPECT_EQ(Selection(list_), 0);
    EXPECT_MESSAGES(kOwner, {Notification(kListId, LN_SELECT)});
}

TEST_F(ListBoxTest, EnterAndDoubleClickOnAnItemSendEnter) {
    Insert(list_, LIT_END, "first");
    WinSendMsg(list_, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    MessageLog::Instance().Clear();
    PressKey(list_, VK_NEWLINE);
    Mouse(list_, WM_BUTTON1DBLCLK, 20, 110);
    Mouse(list_, WM_BUTTON1DBLCLK, 20, 15);  // below the last item: nothing
    EXPECT_MESSAGES(kOwner, {Notification(kListId, LN_ENTER), Notification(kListId, LN_ENTER)});
}

TEST_F(ListBoxTest, TheCursorScrollsIntoViewInALongList) {
    for (int i = 0; i < 40; ++i) {
        Insert(list_, LIT_END, ("item " + std::to_string(i)).c_str());
    }
    WinSendMsg(list_, LM_SELECTITEM, MPFROMSHORT(39), MPFROMSHORT(TRUE));
    SHORT top =
        static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 39);
    WinSendMsg(list_, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list_, LM_QUERYTOPINDEX, MPVOID, MPVOID)), 0);
}

class ComboBoxTest : public ::testing::Test {
  protected:
    ComboBoxTest() {
        pm::controls::RegisterStandardControls();
        combo_ = WinCreateWindow(pm_.owner(), WC_COMBOBOX, "",
                                 WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 100, 150, 120,
                                 pm_.owner(), HWND_TOP, kComboId, nullptr, nullptr);
        for (const char* ext : {"ZIP", "<none>", "txt"}) {
            WinSendMsg(combo_, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(ext));
        }
        MessageLog::Instance().Watch(pm_.owner(), kOwner);
        MessageLog::Instance().Clear();
    }

    std::string Text() const {
        char text[32] = {};
        WinQueryWindowText(combo_, sizeof text, text);
        return text;
    }

    testsupport::PmTestThread pm_;
    HWND combo_ = NULLHANDLE;
};

TEST_F(ComboBoxTest, TheFieldShowsTheSelectionAndReportsListSelect) {
    EXPECT_EQ(Text(), "");
    WinSendMsg(combo_, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
    EXPECT_EQ(Text(), "ZIP");
    EXPECT_MESSAGES(kOwner, {Notification(kComboId, CBN_LBSELECT)});
    WinSetFocus(HWND_DESKTOP, combo_);
    PressKey(combo_, VK_UP);
    EXPECT_EQ(Text(), "txt");
    PressKey(combo_, VK_NEWLINE);
    EXPECT_MESSAGES(kOwner,
                    {Notification(kComboId, CBN_LBSELECT), Notification(kComboId, CBN_ENTER)});
}

TEST_F(ComboBoxTest, TheListDropsBelowTheFieldAndCloses) {
    SWP closed;
    WinQueryWindowPos(combo_, &closed);
    EXPECT_LT(closed.cy, 120);
    WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(combo_, CBM_ISLISTSHOWING, MPVOID, MPVOID)));
    SWP dropped;
    WinQueryWindowPos(combo_, &dropped);
    EXPECT_EQ(dropped.cy, 120);
    EXPECT_EQ(dropped.y + dropped.cy, closed.y + closed.cy);  // the field stays put
    PressKey(combo_, VK_ESC);
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(combo_, CBM_ISLISTSHOWING, MPVOID, MPVOID)));
    EXPECT_MESSAGES(kOwner,
                    {Notification(kComboId, CBN_SHOWLIST), Notification(kComboId, CBN_SHOWLIST)});
}

TEST_F(ComboBoxTest, ClosingTheListPutsTheComboBoxBackInTabOrder) {
    HWND before = WinCreateWindow(pm_.owner(), WC_ENTRYFIELD, "", WS_VISIBLE, 0, 0, 50, 20,
                                  pm_.owner(), HWND_TOP, 1, nullptr, nullptr);
    ASSERT_EQ(WinQueryWindow(combo_, QW_PREV), before);
    WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(TRUE), MPVOID);
    EXPECT_EQ(WinQueryWindow(pm_.owner(), QW_TOP), combo_);
    WinSendMsg(combo_, CBM_SHOWLIST, MPFROMSHORT(FALSE), MPVOID);
    EXPECT_EQ(WinQueryWindow(combo_, QW_PREV), before);
}

TEST_F(ComboBoxTest, AClickInTheDroppedListChoosesAndClosesIt) {
    Mouse(combo_, WM_BUTTON1DOWN, 20, 10);  // on the field
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(combo_, CBM_ISLISTSHOWING, MPVOID, MPVOID)));
    HWND list = WinWindowFromID(combo_, pm::controls::CBID_LIST);
    RECTL rect;
    WinQueryWindowRect(list, &rect);
    Mouse(list, WM_BUTTON1DOWN, 20, rect.yTop - 6);  // the first item
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(combo_, CBM_ISLISTSHOWING, MPVOID, MPVOID)));
    EXPECT_EQ(Text(), "<none>");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), combo_);
    EXPECT_MESSAGES(kOwner,
                    {Notification(kComboId, CBN_SHOWLIST), Notification(kComboId, CBN_LBSELECT),
                     Notification(kComboId, CBN_SHOWLIST)});
}

}  // namespace
