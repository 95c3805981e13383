// Dialogs of each kind the program uses, built from templates: a radio group
// that enables a field, a list whose items go on Enter or double click, spin
// buttons, and a notebook whose pages are dialogs loaded on first selection.
#include <gtest/gtest.h>

#include <os2.h>

#include <map>
#include <string>

#include "dialog_fixture.h"
#include "message_sequence.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm/dialog/dialog_resource.h"

namespace {

using dialogtest::Focus;
using dialogtest::Item;
using dialogtest::ItemText;
using dialogtest::Key;
using dialogtest::kTestModule;
using dialogtest::ScriptedDialog;
using testsupport::MessageLog;
using testsupport::Mouse;
using testsupport::Notification;

constexpr ULONG kDestinationDialog = 2300;
constexpr ULONG kDeleteDialog = 600;
constexpr ULONG kAttributesDialog = 1100;
constexpr ULONG kNotebookDialog = 1300;
constexpr ULONG kPathsPage = 1400;
constexpr ULONG kSearchPage = 2700;
constexpr int kDialog = 1;

constexpr ULONG kFieldStyle = WS_VISIBLE | WS_TABSTOP | ES_MARGIN;
constexpr ULONG kFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;

// ---------------------------------------------------------------- radio group
const std::vector<pm::DialogItemTemplate> kDestinationControls = {
    {WC_ENTRYFIELD, 2308, "", 10, 200, 280, 20, kFieldStyle | WS_GROUP, nullptr},
    {WC_BUTTON, 2301, "~Copy", 10, 170, 80, 20,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, nullptr},
    {WC_BUTTON, 2303, "~Move", 10, 150, 80, 20, WS_VISIBLE | BS_AUTORADIOBUTTON, nullptr},
    {WC_BUTTON, 2309, "~Zip", 10, 130, 80, 20, WS_VISIBLE | BS_AUTORADIOBUTTON, nullptr},
    {WC_BUTTON, 2307, "~Replace Existing Files", 10, 100, 200, 20,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, nullptr},
    {WC_ENTRYFIELD, 2311, "*", 10, 70, 100, 20, kFieldStyle | WS_GROUP, nullptr},
    {WC_BUTTON, 2306, "OK", 10, 10, 50, 28, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFAULT,
     nullptr},
    {WC_BUTTON, 2305, "Cancel", 70, 10, 50, 28, WS_VISIBLE | WS_TABSTOP, nullptr},
};
const pm::DialogTemplate kDestinationTemplate = {"Choose Destination", 300, 230, 0, kFlags, "",
                                                 kDestinationControls};

MRESULT DestinationProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            WinCheckButton(hwnd, 2303, 1);
            WinEnableControl(hwnd, 2311, FALSE);
            MessageLog::Instance().Watch(hwnd, kDialog,
                                         {WM_CHAR, WM_SETFOCUS, WM_ACTIVATE, WM_DESTROY});
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            if (SHORT2FROMMP(mp1) == BN_CLICKED && SHORT1FROMMP(mp1) != 2307) {
                WinEnableControl(hwnd, 2311, WinQueryButtonCheckstate(hwnd, 2301));
            }
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// ---------------------------------------------------------------- list removal
const std::vector<pm::DialogItemTemplate> kDeleteControls = {
    {WC_LISTBOX, 601, "", 10, 60, 200, 120, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr},
    {WC_STATIC, 9001, "Double Click on Item to Remove from List", 10, 40, 280, 16,
     WS_VISIBLE | SS_TEXT, nullptr},
    {WC_BUTTON, 602, "Delete", 10, 5, 60, 28, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr},
    {WC_BUTTON, 603, "Cancel", 80, 5, 60, 28, WS_VISIBLE | WS_TABSTOP, nullptr},
};
const pm::DialogTemplate kDeleteTemplate = {"Confirm Delete", 300, 190, 0, kFlags, "",
                                            kDeleteControls};

int deleteRecords[3];

MRESULT DeleteProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            for (int i = 0; i < 3; ++i) {
                std::string name = "FILE" + std::to_string(i) + ".TXT";
                SHORT at = static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(
                    hwnd, 601, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(name.c_str()))));
                WinSendDlgItemMsg(hwnd, 601, LM_SETITEMHANDLE, MPFROMSHORT(at),
                                  MPFROMP(&deleteRecords[i]));
            }
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == 601 && SHORT2FROMMP(mp1) == LN_ENTER) {
                MRESULT selected =
                    WinSendDlgItemMsg(hwnd, 601, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID);
                WinSendDlgItemMsg(hwnd, 601, LM_DELETEITEM, MPFROMSHORT(SHORT1FROMMR(selected)),
                                  MPVOID);
            }
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// ---------------------------------------------------------------- spin buttons
const std::vector<pm::DialogItemTemplate> kAttributesControls = {
    {WC_SPINBUTTON, 1109, "", 10, 100, 50, 22,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | SPBS_NUMERICONLY | SPBS_MASTER, nullptr},
    {WC_SPINBUTTON, 1111, "", 70, 100, 50, 22,
     WS_VISIBLE | WS_TABSTOP | SPBS_READONLY | SPBS_MASTER, nullptr},
    {WC_BUTTON, 1113, "Change Date/Time", 10, 10, 120, 28, WS_VISIBLE | WS_TABSTOP | WS_GROUP,
     nullptr},
};
const pm::DialogTemplate kAttributesTemplate = {"Change File Attributes", 200, 150, 0, kFlags, "",
                                                kAttributesControls};

struct ChosenTime {
    LONG hour = 0;
    LONG afternoon = 0;
};
ChosenTime chosen;

MRESULT AttributesProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    static PCSZ ampm[] = {"AM", "PM"};
    switch (msg) {
        case WM_INITDLG:
            WinSendDlgItemMsg(hwnd, 1109, SPBM_SETLIMITS, MPFROMLONG(12), MPFROMLONG(1));
            WinSendDlgItemMsg(hwnd, 1109, SPBM_SETCURRENTVALUE, MPFROMLONG(12), MPVOID);
            WinSendDlgItemMsg(hwnd, 1111, SPBM_SETARRAY, MPFROMP(ampm), MPFROMSHORT(2));
            WinSendDlgItemMsg(hwnd, 1111, SPBM_SETCURRENTVALUE, MPFROMLONG(1), MPVOID);
            return MRFROMLONG(FALSE);
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == 1113) {
                WinSendDlgItemMsg(hwnd, 1109, SPBM_QUERYVALUE, &chosen.hour,
                                  MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
                WinSendDlgItemMsg(hwnd, 1111, SPBM_QUERYVALUE, &chosen.afternoon,
                                  MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
            }
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// ---------------------------------------------------------------- notebook
const std::vector<pm::DialogItemTemplate> kNotebookControls = {
    {WC_NOTEBOOK, 1301, "", 5, 40, 490, 300, WS_VISIBLE | WS_TABSTOP | BKS_MAJORTABRIGHT, nullptr},
    {WC_BUTTON, 1303, "Done", 10, 5, 60, 28, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr},
};
const pm::DialogTemplate kNotebookTemplate = {"Brevanto Settings", 500, 350, 0, kFlags, "",
                                              kNotebookControls};
const std::vector<pm::DialogItemTemplate> kPathsControls = {
    {WC_ENTRYFIELD, 1401, "", 10, 100, 250, 20, kFieldStyle, nullptr},
    {WC_ENTRYFIELD, 1402, "", 10, 60, 250, 20, kFieldStyle, nullptr},
};
const pm::DialogTemplate kPathsTemplate = {"", 380, 200, 0, 0, "", kPathsControls};
const std::vector<pm::DialogItemTemplate> kSearchControls = {
    {WC_ENTRYFIELD, 2701, "", 10, 100, 250, 20, kFieldStyle, nullptr},
};
const pm::DialogTemplate kSearchTemplate = {"", 380, 200, 0, 0, "", kSearchControls};

std::map<ULONG, int> pageLoads;
ULONG searchPageId = 0;

MRESULT PageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

HWND LoadPage(HWND book, ULONG pageId, ULONG idDlg) {
    HWND page = WinLoadDlg(book, book, PageProc, kTestModule, idDlg, nullptr);
    WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(pageId), MPFROMHWND(page));
    ++pageLoads[idDlg];
    return page;
}

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND book = WinWindowFromID(hwnd, 1301);
    switch (msg) {
        case WM_INITDLG: {
            ULONG paths =
                LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPVOID,
                                      MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
            searchPageId =
                LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPVOID,
                                      MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
            WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(paths), MPFROMP("Paths"));
            WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(searchPageId), MPFROMP("Search"));
            LoadPage(book, paths, kPathsPage);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (SHORT2FROMMP(mp1) == BKN_PAGESELECTED) {
                auto* notify = static_cast<PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2));
                if (HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND,
                                          MPFROMLONG(notify->ulPageIdNew), MPVOID)) == NULLHANDLE) {
                    LoadPage(book, notify->ulPageIdNew, kSearchPage);
                }
            }
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

class DialogControlsTest : public ::testing::Test {
  protected:
    DialogControlsTest() {
        pm::RegisterDialogResource(kTestModule, kDestinationDialog, kDestinationTemplate);
        pm::RegisterDialogResource(kTestModule, kDeleteDialog, kDeleteTemplate);
        pm::RegisterDialogResource(kTestModule, kAttributesDialog, kAttributesTemplate);
        pm::RegisterDialogResource(kTestModule, kNotebookDialog, kNotebookTemplate);
        pm::RegisterDialogResource(kTestModule, kPathsPage, kPathsTemplate);
        pm::RegisterDialogResource(kTestModule, kSearchPage, kSearchTemplate);
        MessageLog::Instance().Clear();
        pageLoads.clear();
    }

    ULONG Run(PFNWP proc, ULONG id, std::deque<dialogtest::Step> steps) {
        ScriptedDialog script(std::move(steps));
        ULONG result = WinDlgBox(HWND_DESKTOP, pm_.owner(), proc, kTestModule, id, nullptr);
        EXPECT_TRUE(script.finished());
        return result;
    }

    testsupport::PmTestThread pm_;
};

TEST_F(DialogControlsTest, ArrowsChooseWithinTheRadioGroupAndTabEntersAtTheChoice) {
    ULONG result =
        Run(DestinationProc, kDestinationDialog,
            {
                [](HWND hwnd) {
                    EXPECT_EQ(Focus(), Item(hwnd, 2308));
                    Key(VK_TAB);
                    EXPECT_EQ(Focus(), Item(hwnd, 2303));  // the checked one, not the first
                    Key(VK_UP);
                    EXPECT_EQ(Focus(), Item(hwnd, 2301));
                    EXPECT_EQ(WinQueryButtonCheckstate(hwnd, 2301), 1);
                    EXPECT_EQ(WinQueryButtonCheckstate(hwnd, 2303), 0);
                    EXPECT_TRUE(WinIsWindowEnabled(Item(hwnd, 2311)));
                    Key(VK_UP);  // wraps to the last of the group
                    EXPECT_EQ(Focus(), Item(hwnd, 2309));
                    EXPECT_FALSE(WinIsWindowEnabled(Item(hwnd, 2311)));
                    Key(VK_TAB);
                    EXPECT_EQ(Focus(), Item(hwnd, 2307));
                    Key(VK_TAB);  // the disabled pattern field is passed over
                    EXPECT_EQ(Focus(), Item(hwnd, 2306));
                    Key(VK_ESC);
                },
            });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_MESSAGES(kDialog, {Notification(2308, EN_SETFOCUS),
                              Notification(2308, EN_KILLFOCUS),
                              Notification(2301, BN_CLICKED),
                              Notification(2309, BN_CLICKED),
                              {WM_COMMAND}});
}

TEST_F(DialogControlsTest, EnterOrDoubleClickOnAListItemRemovesIt) {
    std::vector<void*> left;
    ULONG result = Run(
        DeleteProc, kDeleteDialog,
        {
            [](HWND hwnd) {
                EXPECT_EQ(Focus(), Item(hwnd, 601));
                Key(VK_HOME);
                Key(VK_NEWLINE);  // removes FILE0.TXT; no button is pressed
            },
            [](HWND hwnd) { Mouse(Item(hwnd, 601), WM_BUTTON1DOWN, 20, 110); },
            [](HWND hwnd) { Mouse(Item(hwnd, 601), WM_BUTTON1DBLCLK, 20, 110); },
            [&](HWND hwnd) {
                HWND list = Item(hwnd, 601);
                for (SHORT i = 0;
                     i < SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)); ++i) {
                    left.push_back(
                        PVOIDFROMMR(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(i), MPVOID)));
                }
                Key(VK_ESC);
            },
        });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(left, (std::vector<void*>{&deleteRecords[2]}));
}

TEST_F(DialogControlsTest, SpinButtonsStartFromTheProcedureAndSpinWithArrows) {
    ULONG result = Run(AttributesProc, kAttributesDialog,
                       {
                           [](HWND hwnd) {
                               EXPECT_EQ(ItemText(hwnd, 1109), "12");
                               EXPECT_EQ(ItemText(hwnd, 1111), "PM");
                               Key(VK_UP);  // 12 wraps to 1
                               Key(VK_TAB);
                               Key(VK_DOWN);  // PM back to AM
                               Key(VK_TAB);
                               Key(VK_NEWLINE);
                           },
                       });
    EXPECT_EQ(result, 1113u);
    EXPECT_EQ(chosen.hour, 1);
    EXPECT_EQ(chosen.afternoon, 0);
}

TEST_F(DialogControlsTest, NotebookPagesLoadOnFirstSelectionAndEscOnAPageClosesTheNotebook) {
    ULONG result =
        Run(NotebookProc, kNotebookDialog,
            {
                [](HWND hwnd) {
                    EXPECT_EQ(pageLoads, (std::map<ULONG, int>{{kPathsPage, 1}}));
                    WinSendDlgItemMsg(hwnd, 1301, BKM_TURNTOPAGE, MPFROMLONG(searchPageId), MPVOID);
                    EXPECT_EQ(pageLoads, (std::map<ULONG, int>{{kPathsPage, 1}, {kSearchPage, 1}}));
                    HWND page = HWNDFROMMP(WinSendDlgItemMsg(hwnd, 1301, BKM_QUERYPAGEWINDOWHWND,
                                                             MPFROMLONG(searchPageId), MPVOID));
                    ASSERT_NE(page, NULLHANDLE);
                    EXPECT_TRUE(WinIsWindowVisible(page));
                    WinSetFocus(HWND_DESKTOP, WinWindowFromID(page, 2701));
                    Key(0, 'x');
                    EXPECT_EQ(ItemText(page, 2701), "x");
                    Key(VK_ESC);
                },
            });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(pageLoads, (std::map<ULONG, int>{{kPathsPage, 1}, {kSearchPage, 1}}));
}

TEST_F(DialogControlsTest, TabRunsFromTheNotebookThroughItsPageToTheDialogsButtonAndBack) {
    struct Move {
        USHORT key;
        USHORT focus;
    };
    const Move moves[] = {
        {VK_TAB, 1401},      // into the page's first tab stop
        {VK_TAB, 1402},      // through the page
        {VK_TAB, 1303},      // out to the dialog's own button
        {VK_TAB, 1301},      // round to the notebook
        {VK_TAB, 1401},      // and in again
        {VK_BACKTAB, 1301},  // back out onto the notebook
        {VK_BACKTAB, 1303},  // the button
        {VK_BACKTAB, 1402},  // into the page's last tab stop
        {VK_BACKTAB, 1401},
    };
    ULONG result =
        Run(NotebookProc, kNotebookDialog,
            {
                [&](HWND hwnd) {
                    EXPECT_EQ(Focus(), Item(hwnd, 1301));
                    for (const Move& move : moves) {
                        Key(move.key, 0, move.key == VK_BACKTAB ? KC_SHIFT : 0);
                        EXPECT_EQ(WinQueryWindowUShort(Focus(), QWS_ID), move.focus);
                    }
                    // The page turned to is the one Tab enters.
                    Key(VK_BACKTAB, 0, KC_SHIFT);
                    WinSendDlgItemMsg(hwnd, 1301, BKM_TURNTOPAGE, MPFROMLONG(searchPageId), MPVOID);
                    Key(VK_TAB);
                    EXPECT_EQ(WinQueryWindowUShort(Focus(), QWS_ID), 2701);
                    Key(VK_ESC);
                },
            });
    EXPECT_EQ(result, DID_CANCEL);
}

TEST_F(DialogControlsTest, APageInANotebookOutsideADialogKeepsTabWithinItself) {
    pm::controls::RegisterStandardControls();
    HWND book = WinCreateWindow(pm_.owner(), WC_NOTEBOOK, "", WS_VISIBLE, 0, 0, 400, 300,
                                pm_.owner(), HWND_TOP, 1301, nullptr, nullptr);
    ASSERT_NE(book, NULLHANDLE);
    ULONG pageId = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, MPVOID,
                                         MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
    HWND page = LoadPage(book, pageId, kPathsPage);
    WinSetFocus(HWND_DESKTOP, Item(page, 1402));
    Key(VK_TAB);
    EXPECT_EQ(Focus(), Item(page, 1401));
    Key(VK_BACKTAB, 0, KC_SHIFT);
    EXPECT_EQ(Focus(), Item(page, 1402));
    WinDestroyWindow(book);
}

}  // namespace
