// What the controls paint: the state a user reads off the screen shows in
// the pixels (a check mark, typed text, the selected row, the spin value).
#include <gtest/gtest.h>

#include <QImage>

#include <os2.h>

#include "pm/controls/standard/standard_controls.h"
#include "pm/look.h"
#include "pm/test_hooks.h"
#include "pm_test_window.h"

namespace {

// Pixels inside a rectangle of the window (PM coordinates) that pass `test`.
template <typename Test>
int CountPixels(HWND hwnd, const RECTL& rect, Test test) {
    WinUpdateWindow(hwnd);
    QImage image = pm::testhooks::Snapshot(hwnd);
    int count = 0;
    for (LONG y = rect.yBottom; y < rect.yTop; ++y) {
        for (LONG x = rect.xLeft; x < rect.xRight; ++x) {
            int row = image.height() - 1 - y;
            if (x < image.width() && row >= 0 && row < image.height() &&
                test(image.pixel(x, row))) {
                ++count;
            }
        }
    }
    return count;
}

int CountColour(HWND hwnd, const RECTL& rect, ULONG rgb) {
    return CountPixels(hwnd, rect, [rgb](QRgb pixel) { return (pixel & 0xFFFFFF) == rgb; });
}

// Text is drawn smoothed: count the clearly dark pixels.
int CountDark(HWND hwnd, const RECTL& rect) {
    return CountPixels(hwnd, rect, [](QRgb pixel) { return qGray(pixel) < 96; });
}

class PaintingTest : public ::testing::Test {
  protected:
    PaintingTest() { pm::controls::RegisterStandardControls(); }

    HWND Create(PCSZ cls, ULONG style, PCSZ text, LONG cx, LONG cy) {
        return WinCreateWindow(pm_.owner(), cls, text, WS_VISIBLE | style, 10, 10, cx, cy,
                               pm_.owner(), HWND_TOP, 100, nullptr, nullptr);
    }

    testsupport::PmTestThread pm_;
    ULONG text_ = pm::look::Rgb(SYSCLR_WINDOWTEXT);
};

TEST_F(PaintingTest, ACheckMarkAppearsInTheBoxOnlyWhenChecked) {
    HWND box = Create(WC_BUTTON, BS_AUTOCHECKBOX, "", 100, 20);
    RECTL boxArea{0, 0, 18, 20};
    int unchecked = CountColour(box, boxArea, text_);
    WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
    EXPECT_GT(CountColour(box, boxArea, text_), unchecked);
}

TEST_F(PaintingTest, TypedTextShowsInTheEntryField) {
    HWND field = Create(WC_ENTRYFIELD, 0, "", 150, 24);
    RECTL inside{3, 3, 147, 21};
    EXPECT_EQ(CountDark(field, inside), 0);
    testsupport::TypeText(field, "WWW");
    EXPECT_GT(CountDark(field, inside), 20);
}

TEST_F(PaintingTest, TheSelectedRowOfAListIsHighlighted) {
    HWND list = Create(WC_LISTBOX, 0, "", 150, 100);
    ULONG hilite = pm::look::Rgb(SYSCLR_HILITEBACKGROUND);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("first"));
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("second"));
    RECTL whole{0, 0, 150, 100};
    EXPECT_EQ(CountColour(list, whole, hilite), 0);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
    RECTL upperHalf{0, 50, 150, 100};
    EXPECT_GT(CountColour(list, upperHalf, hilite), 100);
}

TEST_F(PaintingTest, SpinButtonAndMultiLineEditShowTheirText) {
    HWND spin = Create(WC_SPINBUTTON, 0, "", 60, 24);
    WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(99), MPFROMLONG(0));
    RECTL field{3, 3, 40, 21};
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(88), MPVOID);
    EXPECT_GT(CountDark(spin, field), 10);

    HWND mle = Create(WC_MLE, MLS_BORDER | MLS_VSCROLL, "", 150, 80);
    RECTL text{2, 2, 130, 78};
    EXPECT_EQ(CountDark(mle, text), 0);
    WinSetWindowText(mle, "There is no comment for this zip file!");
    EXPECT_GT(CountDark(mle, text), 50);
}

}  // namespace
