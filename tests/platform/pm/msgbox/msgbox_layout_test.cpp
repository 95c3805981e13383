// What a message box shows for each style, and where it goes.
#include "pm/msgbox/msgbox_layout.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// Every character 7 pixels wide, lines 16 high.
TextMeasure FixedMeasure() {
    return {[](std::string_view s) { return static_cast<LONG>(s.size() * 7); }, 16};
}

std::vector<ULONG> IdsOf(const std::vector<MessageBoxButton>& buttons) {
    std::vector<ULONG> ids;
    for (const MessageBoxButton& b : buttons) {
        ids.push_back(b.id);
    }
    return ids;
}

TEST(MessageBoxLayout, ButtonsDefaultAndEscapeByStyle) {
    struct Case {
        ULONG style;
        std::vector<ULONG> ids;
        std::size_t defaultButton;
        std::optional<ULONG> escape;
    } cases[] = {
        {MB_OK, {MBID_OK}, 0, MBID_OK},
        {MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, 0, MBID_CANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {MBID_OK, MBID_CANCEL}, 1, MBID_CANCEL},
        {MB_CANCEL, {MBID_CANCEL}, 0, MBID_CANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {MBID_YES, MBID_NO}, 1, std::nullopt},
        {MB_YESNOCANCEL, {MBID_YES, MBID_NO, MBID_CANCEL}, 0, MBID_CANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
         {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
         2,
         std::nullopt},
        {MB_RETRYCANCEL, {MBID_RETRY, MBID_CANCEL}, 0, MBID_CANCEL},
        {MB_ENTERCANCEL, {MBID_ENTER, MBID_CANCEL}, 0, MBID_CANCEL},
        {MB_OK | MB_DEFBUTTON3, {MBID_OK}, 0, MBID_OK},  // no third button: the first
        {MB_OK | MB_HELP, {MBID_OK, MBID_HELP}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        MessageBoxLayout layout = LayoutMessageBox("text", c.style, FixedMeasure());
        EXPECT_EQ(IdsOf(layout.buttons), c.ids) << std::hex << c.style;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << std::hex << c.style;
        EXPECT_EQ(layout.EscapeAnswer(), c.escape) << std::hex << c.style;
    }
    MessageBoxLayout yesNo = LayoutMessageBox("", MB_YESNO, FixedMeasure());
    EXPECT_EQ(yesNo.AnswerForMnemonic('n'), MBID_NO);
    EXPECT_EQ(yesNo.AnswerForMnemonic('Y'), MBID_YES);
    EXPECT_EQ(yesNo.AnswerForMnemonic('x'), std::nullopt);
}

TEST(MessageBoxLayout, IconsByStyle) {
    EXPECT_EQ(IconOfStyle(MB_OK | MB_ERROR), MessageBoxIcon::kError);
    EXPECT_EQ(IconOfStyle(MB_ICONHAND), MessageBoxIcon::kError);
    EXPECT_EQ(IconOfStyle(MB_WARNING), MessageBoxIcon::kWarning);
    EXPECT_EQ(IconOfStyle(MB_QUERY | MB_YESNO), MessageBoxIcon::kQuestion);
    EXPECT_EQ(IconOfStyle(MB_INFORMATION | MB_DEFBUTTON2), MessageBoxIcon::kInformation);
    EXPECT_EQ(IconOfStyle(MB_NOICON | MB_OKCANCEL), MessageBoxIcon::kNone);
}

TEST(MessageBoxLayout, LinesIconTextAndButtonsDoNotOverlap) {
    const char* text = "Can't find Brevanto.hlp\nHelp not available";
    MessageBoxLayout layout = LayoutMessageBox(text, MB_OKCANCEL | MB_ERROR, FixedMeasure());
    ASSERT_EQ(layout.lines,
              (std::vector<std::string>{"Can't find Brevanto.hlp", "Help not available"}));
    EXPECT_EQ(layout.textRect.yTop - layout.textRect.yBottom, 32);
    EXPECT_GE(layout.textRect.xRight - layout.textRect.xLeft, 23 * 7);
    EXPECT_LE(layout.iconRect.xRight, layout.textRect.xLeft);
    for (const MessageBoxButton& button : layout.buttons) {
        EXPECT_LT(button.rect.yTop, layout.textRect.yBottom);
        EXPECT_LT(button.rect.yTop, layout.iconRect.yBottom);
        EXPECT_GE(button.rect.xLeft, 0);
        EXPECT_LE(button.rect.xRight, layout.client.cx);
    }
    EXPECT_LE(layout.buttons[0].rect.xRight, layout.buttons[1].rect.xLeft);
    EXPECT_LE(layout.textRect.yTop, layout.client.cy);
    // The buttons are centred.
    EXPECT_NEAR(layout.buttons[0].rect.xLeft, layout.client.cx - layout.buttons[1].rect.xRight, 1);

    EXPECT_EQ(SplitLines("a\r\nb\n"), (std::vector<std::string>{"a", "b", ""}));
}

TEST(MessageBoxLayout, CentredOnOwnerAndKeptOnScreen) {
    RECTL screen{0, 0, 1024, 768};
    EXPECT_EQ(CentreOn({100, 100, 500, 400}, {200, 100}, screen).x, 200);
    EXPECT_EQ(CentreOn({100, 100, 500, 400}, {200, 100}, screen).y, 200);
    POINTL offRight = CentreOn({900, 700, 1100, 800}, {300, 200}, screen);
    EXPECT_EQ(offRight.x, 1024 - 300);
    EXPECT_EQ(offRight.y, 768 - 200);
    POINTL offLeft = CentreOn({-300, -300, -100, -100}, {100, 100}, screen);
    EXPECT_EQ(offLeft.x, 0);
    EXPECT_EQ(offLeft.y, 0);
}

}  // namespace
}  // namespace pm
