// Fonts and text: the PM font-name map, WinDrawText's layout flags and the
// background mixes, on the offscreen display.
#include <gtest/gtest.h>

#include <os2.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "dos/name_mapping.h"
#include "pm/fonts.h"
#include "pm/test_hooks.h"
#include "pm/text_layout.h"

namespace {

struct FontCase {
    const char* pmName;
    const char* family;
    int pixelSize;
    bool bold;
};

class FontMapTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontMapTest, FaceAndSizeMapToInstalledFonts) {
    const FontCase& c = GetParam();
    QFont font = pm::FontFromPmName(c.pmName);
    EXPECT_EQ(font.family().toStdString(), c.family);
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_TRUE(QFontInfo(font).exactMatch() || QFontInfo(font).family() == font.family())
        << "fonts-dejavu-core must be installed";
}

INSTANTIATE_TEST_SUITE_P(Faces, FontMapTest,
                         testing::Values(FontCase{"5.System VIO", "DejaVu Sans Mono", 12, false},
                                         FontCase{"12.System VIO", "DejaVu Sans Mono", 19, false},
                                         FontCase{"10.Tms Rmn", "DejaVu Serif", 13, false},
                                         FontCase{"9.WarpSans Bold", "DejaVu Sans", 12, true},
                                         FontCase{"8.Helv", "DejaVu Sans", 10, false},
                                         FontCase{"10.No Such Face", "DejaVu Sans", 13, false},
                                         FontCase{"garbage", "DejaVu Sans", 12, false}));

TEST(FontMap, StatusLineFontFitsASeventeenPixelLine) {
    QFontMetrics metrics(pm::FontFromPmName("5.System VIO"));
    EXPECT_LE(metrics.height(), 17);
    EXPECT_GE(metrics.height(), 12);
}

MRESULT EXPENTRY BlankProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DrawTextTest : public testing::Test {
  protected:
    void SetUp() override {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "DrawTextTest", BlankProc, 0, 4);
        hwnd_ = WinCreateWindow(HWND_DESKTOP, "DrawTextTest", "", WS_VISIBLE, 0, 0, 200, 40,
                                NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        hps_ = WinGetPS(hwnd_);
    }
    void TearDown() override {
        WinReleasePS(hps_);
        WinDestroyWindow(hwnd_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }
    RECTL Extent(const char* text, ULONG flags) {
        RECTL rect{0, 0, 200, 40};
        WinDrawText(hps_, -1, text, &rect, 0, 0, flags | DT_QUERYEXTENT);
        return rect;
    }
    QRgb Pixel(int x, int yFromBottom) {
        QImage image = pm::testhooks::Snapshot(hwnd_);
        return image.pixel(x, image.height() - 1 - yFromBottom) & 0xFFFFFF;
    }

    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND hwnd_ = NULLHANDLE;
    HPS hps_ = NULLHANDLE;
};

TEST_F(DrawTextTest, MnemonicMarkTakesNoSpaceAndAlignmentPlacesTheText) {
    RECTL plain = Extent("Go", DT_LEFT | DT_TOP);
    RECTL marked = Extent("~Go", DT_LEFT | DT_TOP | DT_MNEMONIC);
    EXPECT_EQ(marked.xRight - marked.xLeft, plain.xRight - plain.xLeft);
    EXPECT_EQ(plain.xLeft, 0);
    EXPECT_EQ(plain.yTop, 40);
    RECTL right = Extent("Go", DT_RIGHT | DT_BOTTOM);
    EXPECT_EQ(right.xRight, 200);
    EXPECT_EQ(right.yBottom, 0);
    RECTL centred = Extent("Go", DT_CENTER | DT_VCENTER);
    EXPECT_NEAR(centred.xLeft + centred.xRight, 200, 1);
    EXPECT_NEAR(centred.yBottom + centred.yTop, 40, 1);
}

TEST_F(DrawTextTest, WordBreakDrawsWholeWordsAndReportsThem) {
    RECTL narrow{0, 0, 60, 40};
    const char* text = "alpha beta gamma delta";
    LONG drawn = WinDrawText(hps_, -1, text, &narrow, 0, 0, DT_LEFT | DT_TOP | DT_WORDBREAK);
    ASSERT_GT(drawn, 0);
    ASSERT_LT(drawn, 22);
    EXPECT_EQ(text[drawn - 1], ' ') << "stops after a whole word";
    RECTL wide{0, 0, 200, 40};
    const char* lines = "one\ntwo";
    EXPECT_EQ(WinDrawText(hps_, -1, lines, &wide, 0, 0, DT_LEFT | DT_TOP), 4)
        << "one line and its line break";
}

TEST_F(DrawTextTest, OverpaintFillsBehindTheTextAndLeaveAloneDoesNot) {
    RECTL all{0, 0, 200, 40};
    WinFillRect(hps_, &all, CLR_WHITE);
    RECTL line{0, 0, 200, 40};
    GpiSetBackMix(hps_, BM_OVERPAINT);
    WinDrawText(hps_, -1, " x", &line, CLR_CYAN, SYSCLR_HILITEBACKGROUND, DT_LEFT | DT_TOP);
    EXPECT_EQ(Pixel(1, 38), 0x000080u) << "the hilite background behind the leading space";
    WinFillRect(hps_, &all, CLR_WHITE);
    GpiSetBackMix(hps_, BM_LEAVEALONE);
    WinDrawText(hps_, -1, " x", &line, CLR_BLUE, CLR_BACKGROUND, DT_LEFT | DT_TOP);
    EXPECT_EQ(Pixel(1, 38), 0xFFFFFFu);
}

// A host file name as the directory search gives it, and how it must read.
struct DeceivingNameCase {
    const char* name;
    std::string hostName;
    std::u16string shown;
};

void PrintTo(const DeceivingNameCase& c, std::ostream* os) {
    *os << c.name;
}

class DeceivingNameTest : public DrawTextTest,
                          public testing::WithParamInterface<DeceivingNameCase> {};

TEST_P(DeceivingNameTest, IsDrawnWholeWithVisiblePlaceholders) {
    const DeceivingNameCase& c = GetParam();
    std::string listed = dos::HostNameToOs2(c.hostName);
    EXPECT_EQ(pm::VisibleText(listed), QString::fromStdU16String(c.shown));

    RECTL rect{0, 0, 200, 40};
    LONG drawn = WinDrawText(hps_, -1, listed.c_str(), &rect, 0, 0, DT_LEFT | DT_TOP);
    EXPECT_EQ(drawn, static_cast<LONG>(listed.size())) << "no line end cuts the name short";
    RECTL shownExtent =
        Extent(QString::fromStdU16String(c.shown).toStdString().c_str(), DT_LEFT | DT_TOP);
    RECTL nameExtent = Extent(listed.c_str(), DT_LEFT | DT_TOP);
    EXPECT_EQ(nameExtent.xRight - nameExtent.xLeft, shownExtent.xRight - shownExtent.xLeft);
    EXPECT_EQ(dos::Os2NameToHost(listed), c.hostName) << "operations still reach the real name";
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeceivingNameTest,
    testing::Values(
        DeceivingNameCase{"Newline", "new\nline", u"new\u240Aline"},
        DeceivingNameCase{"CarriageReturn", "dir\rx", u"dir\u240Dx"},
        DeceivingNameCase{"Tab", "a\tb", u"a\u2409b"},
        DeceivingNameCase{"OtherC0AndDelete", "x\x01\x1B\x7Fy", u"x\u2401\u241B\u2421y"},
        DeceivingNameCase{"C1Control", "nel\u0085x", u"nel\uFFFDx"},
        DeceivingNameCase{"RightToLeftOverride", "bidi_\u202Eevil.exe", u"bidi_\uFFFDevil.exe"},
        DeceivingNameCase{"Isolates", "a\u2066b\u2067c\u2068d\u2069",
                          u"a\uFFFDb\uFFFDc\uFFFDd\uFFFD"},
        DeceivingNameCase{"Marks", "m\u200Eo\u200Fp\u061C", u"m\uFFFDo\uFFFDp\uFFFD"},
        DeceivingNameCase{"Embeddings", "\u202A\u202B\u202C\u202Dz", u"\uFFFD\uFFFD\uFFFD\uFFFDz"},
        DeceivingNameCase{"OrdinaryUnicodeStays", "caf\u00E9 \u05D0.txt", u"caf\u00E9 \u05D0.txt"},
        DeceivingNameCase{"ForbiddenCharacterAsBefore", "what?.txt", u"what?.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
