// Check boxes and radio buttons, spin buttons and the multi-line edit as
// windows: what they do and what they tell their owner.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>

#include "message_sequence.h"
#include "pm/controls/standard/check_button.h"
#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm_test_window.h"

namespace {

using testsupport::MessageLog;
using testsupport::Mouse;
using testsupport::Notification;
using testsupport::PressKey;
using testsupport::TypeText;

constexpr int kOwner = 0;

// Check boxes and radio buttons are WC_BUTTON styles; here they get a class
// of their own so they can be tried without the push button's class.
constexpr PCSZ kCheckClass = "TestCheckButton";

class ValueControlsTest : public ::testing::Test {
  protected:
    ValueControlsTest() {
        pm::controls::RegisterStandardControls();
        WinRegisterClass(pm_.hab(), kCheckClass, pm::controls::CheckButtonProc, 0,
                         pm::controls::kControlWindowBytes);
        MessageLog::Instance().Watch(pm_.owner(), kOwner);
    }

    HWND Create(PCSZ cls, ULONG style, ULONG id, PCSZ text = "") {
        return WinCreateWindow(pm_.owner(), cls, text, WS_VISIBLE | style, 10, 10, 120, 24,
                               pm_.owner(), HWND_BOTTOM, id, nullptr, nullptr);
    }
    static USHORT Checked(HWND button) {
        return SHORT1FROMMR(WinSendMsg(button, BM_QUERYCHECK, MPVOID, MPVOID));
    }
    static LONG SpinValue(HWND spin) {
        LONG value = -1;
        WinSendMsg(spin, SPBM_QUERYVALUE, &value, MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
        return value;
    }

    testsupport::PmTestThread pm_;
};

TEST_F(ValueControlsTest, AutoCheckBoxTogglesAndPlainOneOnlyReports) {
    HWND autoBox =
        Create(kCheckClass, BS_AUTOCHECKBOX | WS_TABSTOP, 507, "~Replace Existing Files");
    HWND plainBox = Create(kCheckClass, BS_CHECKBOX, 508, "Plain");
    MessageLog::Instance().Clear();
    Mouse(autoBox, WM_BUTTON1DOWN, 5, 5);
    Mouse(autoBox, WM_BUTTON1UP, 5, 5);
    EXPECT_EQ(Checked(autoBox), 1);
    testsupport::TypeChar(autoBox, ' ');
    EXPECT_EQ(Checked(autoBox), 0);
    WinSendMsg(plainBox, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(Checked(plainBox), 0);
    EXPECT_MESSAGES(kOwner, {Notification(507, BN_CLICKED), Notification(507, BN_CLICKED),
                             Notification(508, BN_CLICKED)});
    // A release outside the button is no click.
    Mouse(autoBox, WM_BUTTON1DOWN, 5, 5);
    Mouse(autoBox, WM_BUTTON1UP, 500, 5);
    EXPECT_EQ(Checked(autoBox), 0);
    // Setting the state is silent and returns the previous one.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(autoBox, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0);
    EXPECT_MESSAGES(kOwner, {});
}

TEST_F(ValueControlsTest, AutoRadioButtonsClearTheOthersOfTheirGroupOnly) {
    HWND copy = Create(kCheckClass, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 2301, "~Copy");
    HWND move = Create(kCheckClass, BS_AUTORADIOBUTTON, 2303, "~Move");
    HWND zip = Create(kCheckClass, BS_AUTORADIOBUTTON, 2309, "~Zip");
    HWND other = Create(kCheckClass, BS_AUTORADIOBUTTON | WS_GROUP, 9, "Other group");
    WinSendMsg(other, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    WinSendMsg(copy, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    MessageLog::Instance().Clear();
    WinSendMsg(zip, BM_CLICK, MPVOID, MPVOID);
    EXPECT_EQ(Checked(copy), 0);
    EXPECT_EQ(Checked(move), 0);
    EXPECT_EQ(Checked(zip), 1);
    EXPECT_EQ(Checked(other), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(move, BM_QUERYCHECKINDEX, MPVOID, MPVOID)), 2);
    EXPECT_MESSAGES(kOwner, {Notification(2309, BN_CLICKED)});
}

TEST_F(ValueControlsTest, SpinButtonWrapsWithinItsLimitsAndReportsEachStep) {
    HWND spin = Create(WC_SPINBUTTON, SPBS_NUMERICONLY | WS_TABSTOP, 1106);
    WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(12), MPFROMLONG(1));
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(12), MPVOID);
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(13), MPVOID)));
    MessageLog::Instance().Clear();
    PressKey(spin, VK_UP);
    PressKey(spin, VK_UP, KC_KEYUP);
    EXPECT_EQ(SpinValue(spin), 1);
    EXPECT_MESSAGES(kOwner, {Notification(1106, SPBN_UPARROW), Notification(1106, SPBN_CHANGE),
                             Notification(1106, SPBN_ENDSPIN)});
    PressKey(spin, VK_DOWN);
    EXPECT_EQ(SpinValue(spin), 12);
    char text[8] = {};
    WinQueryWindowText(spin, sizeof text, text);
    EXPECT_STREQ(text, "12");
}

TEST_F(ValueControlsTest, SpinButtonTakesTypedValuesOnlyWhenValid) {
    HWND spin = Create(WC_SPINBUTTON, SPBS_NUMERICONLY | WS_TABSTOP, 2604);
    HWND elsewhere = Create(WC_SPINBUTTON, WS_TABSTOP, 2605);
    WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(600), MPFROMLONG(1));
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(30), MPVOID);
    WinSetFocus(HWND_DESKTOP, spin);
    PressKey(spin, VK_END);
    PressKey(spin, VK_BACKSPACE);
    PressKey(spin, VK_BACKSPACE);
    TypeText(spin, "4x5");  // the x is refused
    MessageLog::Instance().Clear();
    WinSetFocus(HWND_DESKTOP, elsewhere);
    EXPECT_EQ(SpinValue(spin), 45);
    EXPECT_MESSAGES(kOwner, {Notification(2604, SPBN_CHANGE), Notification(2604, SPBN_KILLFOCUS),
                             Notification(2605, SPBN_SETFOCUS)});
    WinSetFocus(HWND_DESKTOP, spin);
    TypeText(spin, "999");
    LONG value = 0;
    EXPECT_FALSE(
        LONGFROMMR(WinSendMsg(spin, SPBM_QUERYVALUE, &value, MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE))));
    EXPECT_EQ(value, 45);
}

TEST_F(ValueControlsTest, SpinButtonWithAnArrayShowsItsTexts) {
    HWND spin = Create(WC_SPINBUTTON, SPBS_READONLY, 1111);
    PCSZ ampm[] = {"AM", "PM"};
    WinSendMsg(spin, SPBM_SETARRAY, MPFROMP(ampm), MPFROMSHORT(2));
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(1), MPVOID);
    char text[8] = {};
    WinSendMsg(spin, SPBM_QUERYVALUE, text, MPFROM2SHORT(sizeof text, SPBQ_DONOTUPDATE));
    EXPECT_STREQ(text, "PM");
    PressKey(spin, VK_UP);
    EXPECT_EQ(SpinValue(spin), 0);
}

TEST_F(ValueControlsTest, MultiLineEditTakesAnyLengthAndReportsLosingTheFocus) {
    HWND mle = Create(WC_MLE, MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL | MLS_READONLY, 101);
    std::string comment;
    for (int line = 0; line < 500; ++line) {
        comment += "comment line " + std::to_string(line) + "\r\n";
    }
    WinSetWindowText(mle, comment.c_str());
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, MPVOID, MPVOID)), 501u);
    EXPECT_EQ(WinQueryWindowTextLength(mle), static_cast<LONG>(comment.size() - 500));
    WinSetFocus(HWND_DESKTOP, mle);
    MessageLog::Instance().Clear();
    testsupport::TypeChar(mle, 'x');  // read-only: goes to the owner
    PressKey(mle, VK_PAGEDOWN);
    EXPECT_GT(LONGFROMMR(WinSendMsg(mle, MLM_QUERYFIRSTCHAR, MPVOID, MPVOID)), 0u);
    WinSetFocus(HWND_DESKTOP, pm_.owner());
    EXPECT_MESSAGES(kOwner, {{WM_CHAR}, Notification(101, MLN_KILLFOCUS), {WM_SETFOCUS}});
}

TEST_F(ValueControlsTest, MultiLineEditInsertsAtTheSelection) {
    HWND mle = Create(WC_MLE, MLS_BORDER, 102);
    WinSendMsg(mle, MLM_INSERT, MPFROMP("first\nthird"), MPVOID);
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(6), MPFROMLONG(6));
    WinSendMsg(mle, MLM_INSERT, MPFROMP("second\n"), MPVOID);
    char text[64] = {};
    WinQueryWindowText(mle, sizeof text, text);
    EXPECT_STREQ(text, "first\nsecond\nthird");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_CHARFROMLINE, MPFROMLONG(2), MPVOID)), 13u);
}

}  // namespace
