// A dialog with entry fields and a default button, built from a template and
// driven by the keyboard: Enter, Tab order, Esc and close, mnemonics, F1,
// the disabled owner, the creation parameter and the position.
#include <gtest/gtest.h>

#include <os2.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "message_sequence.h"
#include "pm/dialog/dialog_resource.h"

namespace {

using dialogtest::Focus;
using dialogtest::Item;
using dialogtest::ItemText;
using dialogtest::Key;
using dialogtest::kTestModule;
using dialogtest::ScriptedDialog;
using testsupport::Command;
using testsupport::kCompareId;
using testsupport::MessageLog;
using testsupport::Notification;

constexpr ULONG kCopyDialog = 500;
constexpr int kDialog = 1;

const std::vector<pm::DialogItemTemplate> kCopyControls = {
    {WC_STATIC, 9001, "Destination Path", 10, 200, 200, 16, WS_VISIBLE | SS_TEXT | DT_LEFT,
     nullptr},
    {WC_ENTRYFIELD, 502, "", 10, 180, 280, 20, WS_VISIBLE | WS_TABSTOP | ES_MARGIN, nullptr},
    {WC_STATIC, 9002, "~Filename", 10, 150, 200, 16, WS_VISIBLE | SS_TEXT | DT_LEFT, nullptr},
    {WC_ENTRYFIELD, 503, "", 10, 130, 280, 20, WS_VISIBLE | WS_TABSTOP | ES_MARGIN, nullptr},
    {WC_BUTTON, 507, "~Replace Existing Files", 10, 100, 200, 20,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, nullptr},
    {WC_BUTTON, 506, "~Accept Path/Name", 10, 10, 120, 28,
     WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, nullptr},
    {WC_BUTTON, 501, "OK", 140, 10, 50, 28, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, nullptr},
    {WC_BUTTON, 504, "Cancel", 200, 10, 50, 28, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, nullptr},
    {WC_BUTTON, 505, "Help", 260, 10, 40, 28, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, nullptr},
};
const pm::DialogTemplate kCopyTemplate = {
    "Copy Files", 310, 230, 0, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, "", kCopyControls};

// What the copy dialog's OK read, and what reached its procedure.
struct CopyOutcome {
    PVOID createParams = nullptr;
    std::string destination;
    std::string pattern;
    USHORT replace = 0;
    int helpButton = 0;
    int activations = 0;
};
CopyOutcome* outcome = nullptr;

MRESULT CopyDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            outcome->createParams = PVOIDFROMMP(mp2);
            WinSendDlgItemMsg(hwnd, 502, EM_SETTEXTLIMIT, MPFROMSHORT(261), MPVOID);
            WinSendDlgItemMsg(hwnd, 503, EM_SETTEXTLIMIT, MPFROMSHORT(261), MPVOID);
            WinSetDlgItemText(hwnd, 502, "C:\\WORK");
            WinSetDlgItemText(hwnd, 503, "*");
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 503));
            MessageLog::Instance().Watch(hwnd, kDialog,
                                         {WM_CHAR, WM_SETFOCUS, WM_ACTIVATE, WM_DESTROY});
            return MRFROMLONG(TRUE);
        case WM_COMMAND:
            switch (SHORT1FROMMP(mp1)) {
                case 506:
                    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, 501));
                    return nullptr;
                case 505:
                    ++outcome->helpButton;
                    return nullptr;
                case 501: {
                    char text[262] = {};
                    WinQueryDlgItemText(hwnd, 502, sizeof text, text);
                    outcome->destination = text;
                    WinQueryDlgItemText(hwnd, 503, sizeof text, text);
                    outcome->pattern = text;
                    outcome->replace = WinQueryButtonCheckstate(hwnd, 507);
                    WinDismissDlg(hwnd, DID_OK);
                    return nullptr;
                }
                default:
                    break;
            }
            break;
        case WM_HELP:
            return nullptr;
        case WM_ACTIVATE:
            outcome->activations += SHORT1FROMMP(mp1) != 0 ? 1 : 0;
            break;
        default:
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class DialogKeyboardTest : public ::testing::Test {
  protected:
    DialogKeyboardTest() {
        pm::RegisterDialogResource(kTestModule, kCopyDialog, kCopyTemplate);
        outcome = &outcome_;
        MessageLog::Instance().Clear();
    }
    ~DialogKeyboardTest() override { outcome = nullptr; }

    ULONG Run(std::deque<dialogtest::Step> steps, PVOID params = nullptr) {
        ScriptedDialog script(std::move(steps));
        ULONG result =
            WinDlgBox(HWND_DESKTOP, pm_.owner(), CopyDialogProc, kTestModule, kCopyDialog, params);
        EXPECT_TRUE(script.finished());
        return result;
    }

    testsupport::PmTestThread pm_;
    CopyOutcome outcome_;
};

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonThenTheFocusedOne) {
    ULONG result = Run({
        [](HWND) { Key(0, 'x'); },  // replaces the selected "*"
        [](HWND) { Key(VK_NEWLINE); },
        [](HWND hwnd) {
            EXPECT_EQ(Focus(), Item(hwnd, 501));
            Key(VK_NEWLINE);
        },
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(outcome_.pattern, "x");
    EXPECT_EQ(outcome_.destination, "C:\\WORK");
    EXPECT_EQ(outcome_.replace, 0);
}

// What each push button was last told by BM_SETDEFAULT, starting from its
// style: the emphasis a user sees.
std::map<HWND, PFNWP> buttonProcs;
std::map<USHORT, bool> drawnDefault;

MRESULT RecordDefault(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == BM_SETDEFAULT) {
        drawnDefault[WinQueryWindowUShort(hwnd, QWS_ID)] = SHORT1FROMMP(mp1) != 0;
    }
    return buttonProcs[hwnd](hwnd, msg, mp1, mp2);
}

void WatchDefaults(HWND hwndDlg) {
    buttonProcs.clear();
    drawnDefault.clear();
    for (USHORT id : {506, 501, 504, 505}) {
        HWND button = Item(hwndDlg, id);
        drawnDefault[id] = (WinQueryWindowULong(button, QWL_STYLE) & BS_DEFAULT) != 0;
        buttonProcs[button] = WinSubclassWindow(button, RecordDefault);
    }
}

std::vector<USHORT> DrawnDefaults() {
    std::vector<USHORT> ids;
    for (const auto& [id, on] : drawnDefault) {
        if (on) {
            ids.push_back(id);
        }
    }
    return ids;
}

TEST_F(DialogKeyboardTest, TheDefaultEmphasisFollowsTheFocusAmongPushButtons) {
    struct Move {
        USHORT key;
        USHORT focus;
        USHORT drawnDefault;
    };
    const Move moves[] = {
        {VK_TAB, 507, 506},      // a check box: the template's default stays
        {VK_TAB, 506, 506},      // onto the default button itself
        {VK_TAB, 501, 501},      // a push button with the focus is the default
        {VK_TAB, 504, 504},      // Cancel
        {VK_TAB, 505, 505},      // Help
        {VK_TAB, 502, 506},      // an entry field: back to the template's default
        {VK_BACKTAB, 505, 505},  // and back
        {VK_TAB, 502, 506},
    };
    ULONG result = Run({
        [&](HWND hwnd) {
            WatchDefaults(hwnd);
            for (const Move& move : moves) {
                Key(move.key, 0, move.key == VK_BACKTAB ? KC_SHIFT : 0);
                EXPECT_EQ(WinQueryWindowUShort(Focus(), QWS_ID), move.focus);
                EXPECT_EQ(DrawnDefaults(), std::vector<USHORT>{move.drawnDefault})
                    << "focus on " << move.focus;
            }
            Key(VK_NEWLINE);  // presses 506, whose command focuses OK
        },
        [](HWND hwnd) {
            EXPECT_EQ(Focus(), Item(hwnd, 501));
            EXPECT_EQ(DrawnDefaults(), std::vector<USHORT>{501});
            Key(VK_NEWLINE);
        },
    });
    EXPECT_EQ(result, DID_OK);
}

TEST_F(DialogKeyboardTest, TabVisitsTheTabStopsInTemplateOrderBothWays) {
    std::vector<USHORT> forward;
    std::vector<USHORT> backward;
    auto focusId = [] { return WinQueryWindowUShort(Focus(), QWS_ID); };
    ULONG result = Run({
        [&](HWND) {
            for (int i = 0; i < 7; ++i) {
                Key(VK_TAB);
                forward.push_back(focusId());
            }
            for (int i = 0; i < 3; ++i) {
                Key(VK_BACKTAB, 0, KC_SHIFT);
                backward.push_back(focusId());
            }
        },
        [](HWND) { Key(VK_ESC); },
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(forward, (std::vector<USHORT>{507, 506, 501, 504, 505, 502, 503}));
    EXPECT_EQ(backward, (std::vector<USHORT>{502, 505, 504}));
}

TEST_F(DialogKeyboardTest, AMouseClickOnAPushButtonSendsItsCommand) {
    ULONG result = Run({
        [](HWND hwnd) { testsupport::Mouse(Item(hwnd, 501), WM_BUTTON1DOWN, 5, 5); },
        [](HWND hwnd) { testsupport::Mouse(Item(hwnd, 501), WM_BUTTON1UP, 5, 5); },
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(outcome_.pattern, "*");
}

TEST_F(DialogKeyboardTest, ActivationReachesTheProcedure) {
    ULONG result = Run({
        [&](HWND) {
            EXPECT_EQ(outcome_.activations, 1);
            Key(VK_ESC);
        },
    });
    EXPECT_EQ(result, DID_CANCEL);
}

TEST_F(DialogKeyboardTest, CloseReachesTheProcedureAndCancels) {
    ULONG result = Run({
        [](HWND hwnd) { WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID); },
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_MESSAGES(kDialog, {{WM_CLOSE}, Command(DID_CANCEL), Notification(503, EN_KILLFOCUS)});
}

TEST_F(DialogKeyboardTest, MnemonicsClickButtonsAndStaticsFocusTheirField) {
    ULONG result = Run({
        [](HWND hwnd) {
            Key(0, 'r', KC_ALT);
            EXPECT_EQ(Focus(), Item(hwnd, 507));
            Key(0, 'F');  // the focus is on a button: no Alt needed
            EXPECT_EQ(Focus(), Item(hwnd, 503));
            Key(0, 'a', KC_ALT);
        },
        [](HWND hwnd) {
            EXPECT_EQ(Focus(), Item(hwnd, 501));
            Key(VK_SPACE, ' ');
        },
    });
    EXPECT_EQ(result, DID_OK);
    EXPECT_EQ(outcome_.replace, 1);
    EXPECT_EQ(outcome_.pattern, "*");
    EXPECT_MESSAGES(kDialog, {Notification(503, EN_KILLFOCUS), Notification(507, BN_CLICKED),
                              Notification(503, EN_SETFOCUS), Notification(503, EN_KILLFOCUS),
                              Command(506), Command(501)});
}

TEST_F(DialogKeyboardTest, HelpKeySendsHelpAndTheHelpButtonKeepsTheDialogOpen) {
    ULONG result = Run({
        [](HWND) { Key(VK_F1); },
        [](HWND hwnd) {
            WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(505), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        },
        [](HWND hwnd) {
            EXPECT_TRUE(WinIsWindowVisible(hwnd));
            Key(VK_ESC);
        },
    });
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(outcome_.helpButton, 1);
    EXPECT_MESSAGES(kDialog, {{WM_HELP, kCompareId, 503},
                              Command(505),
                              Command(DID_CANCEL),
                              Notification(503, EN_KILLFOCUS)});
}

TEST_F(DialogKeyboardTest, TheOwnerIsDisabledWhileTheDialogRunsCentredOnIt) {
    int params = 42;
    WinSetWindowPos(pm_.owner(), NULLHANDLE, 100, 100, 400, 300, SWP_MOVE | SWP_SIZE);
    ULONG result = Run(
        {
            [&](HWND hwnd) {
                EXPECT_FALSE(WinIsWindowEnabled(pm_.owner()));
                SWP pos;
                WinQueryWindowPos(hwnd, &pos);
                EXPECT_EQ(pos.x + pos.cx / 2, 100 + 400 / 2);
                EXPECT_EQ(pos.y + pos.cy / 2, 100 + 300 / 2);
                Key(VK_ESC);
            },
        },
        &params);
    EXPECT_EQ(result, DID_CANCEL);
    EXPECT_EQ(outcome_.createParams, &params);
    EXPECT_TRUE(WinIsWindowEnabled(pm_.owner()));
}

// The bookmarks dialog puts itself in WM_INITDLG; it stays there.
MRESULT SelfPlacingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        WinSetWindowPos(hwnd, NULLHANDLE, 7, 9, 0, 0, SWP_MOVE);
        return MRFROMLONG(FALSE);
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(DialogKeyboardTest, APositionChosenByTheProcedureIsKept) {
    SWP pos{};
    ScriptedDialog script({
        [&](HWND hwnd) {
            WinQueryWindowPos(hwnd, &pos);
            WinDismissDlg(hwnd, 3);
        },
    });
    EXPECT_EQ(
        WinDlgBox(HWND_DESKTOP, pm_.owner(), SelfPlacingProc, kTestModule, kCopyDialog, nullptr),
        3u);
    EXPECT_EQ(pos.x, 7);
    EXPECT_EQ(pos.y, 9);
}

TEST_F(DialogKeyboardTest, ShortNumbersAreReadOnlyWhenTheWholeTextIsOne) {
    HWND hwnd =
        WinLoadDlg(HWND_DESKTOP, pm_.owner(), SelfPlacingProc, kTestModule, kCopyDialog, nullptr);
    ASSERT_NE(hwnd, NULLHANDLE);
    struct Case {
        const char* text;
        BOOL isSigned;
        bool valid;
        SHORT value;
    };
    for (const Case& c :
         {Case{"42", FALSE, true, 42}, Case{"-5", TRUE, true, -5}, Case{"-5", FALSE, false, 0},
          Case{"32768", TRUE, false, 0}, Case{"4x", TRUE, false, 0}, Case{"", TRUE, false, 0}}) {
        WinSetDlgItemText(hwnd, 502, c.text);
        SHORT value = 0;
        EXPECT_EQ(WinQueryDlgItemShort(hwnd, 502, &value, c.isSigned) != FALSE, c.valid) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    WinSetDlgItemShort(hwnd, 502, static_cast<USHORT>(-7), TRUE);
    EXPECT_EQ(ItemText(hwnd, 502), "-7");
    WinDestroyWindow(hwnd);
}

TEST_F(DialogKeyboardTest, AnUnknownTemplateIsAnError) {
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, pm_.owner(), SelfPlacingProc, kTestModule, 4242, nullptr),
              DID_ERROR);
}

}  // namespace
