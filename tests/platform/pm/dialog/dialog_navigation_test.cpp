#include "pm/dialog/dialog_navigation.h"

#include "pm/controls/standard/mnemonic.h"

#include <gtest/gtest.h>

namespace pm::dialog {
namespace {

NavItem Static(std::string text) {
    return {0, DLGC_STATIC, true, true, false, std::move(text)};
}
NavItem Entry(ULONG extra = WS_TABSTOP) {
    return {extra, DLGC_ENTRYFIELD, true, true, false, ""};
}
NavItem Push(std::string text, ULONG extra = WS_TABSTOP) {
    return {extra, DLGC_BUTTON | DLGC_PUSHBUTTON, true, true, false, std::move(text)};
}
NavItem Radio(std::string text, ULONG extra, bool checked) {
    return {extra, DLGC_BUTTON | DLGC_RADIOBUTTON, true, true, checked, std::move(text)};
}

// Laid out like the choose-destination dialog: a static, an entry field, a
// radio group, a disabled field, and OK (default) / Cancel.
NavItems Dialog() {
    return {
        Static("~Selected Files to:"),                                     // 0
        Entry(WS_TABSTOP | WS_GROUP),                                      // 1
        Radio("~Copy", WS_TABSTOP | WS_GROUP, false),                      // 2
        Radio("~Move", 0, true),                                           // 3
        Radio("~Zip", 0, false),                                           // 4
        {WS_TABSTOP | WS_GROUP, DLGC_ENTRYFIELD, false, true, false, ""},  // 5 disabled
        Push("~OK", WS_TABSTOP | WS_GROUP | BS_DEFAULT),                   // 6
        Push("Cancel"),                                                    // 7
    };
}

TEST(DialogTabOrder, VisitsTabStopsInZOrderAndEntersRadioGroupsAtTheCheckedButton) {
    NavItems items = Dialog();
    EXPECT_EQ(TabTarget(items, std::nullopt, true), 1u);
    EXPECT_EQ(TabTarget(items, 1, true), 3u);  // the checked radio, not the first
    EXPECT_EQ(TabTarget(items, 3, true), 6u);  // the disabled field is passed over
    EXPECT_EQ(TabTarget(items, 7, true), 1u);  // wraps
    EXPECT_EQ(TabTarget(items, 1, false), 7u);
    EXPECT_EQ(TabTarget(items, 6, false), 3u);
}

TEST(DialogTabOrder, EnumDlgItemAnswersEachCode) {
    NavItems items = Dialog();
    struct Case {
        std::optional<size_t> from;
        ULONG code;
        std::optional<size_t> expected;
    };
    for (const Case& c :
         {Case{std::nullopt, EDI_FIRSTTABITEM, 1}, Case{std::nullopt, EDI_LASTTABITEM, 7},
          Case{3, EDI_FIRSTGROUPITEM, 2}, Case{3, EDI_LASTGROUPITEM, 4},
          Case{4, EDI_NEXTGROUPITEM, 2}, Case{2, EDI_PREVGROUPITEM, 4},
          Case{7, EDI_NEXTGROUPITEM, 6}, Case{1, EDI_NEXTGROUPITEM, 1}}) {
        EXPECT_EQ(EnumDlgItem(items, c.from, c.code), c.expected)
            << "code " << c.code << " from " << c.from.value_or(99);
    }
    EXPECT_EQ(EnumDlgItem({}, std::nullopt, EDI_FIRSTTABITEM), std::nullopt);
}

TEST(DialogArrows, MoveWithinTheGroupAndSkipDisabledButtons) {
    NavItems items = Dialog();
    items[4].enabled = false;
    EXPECT_EQ(ArrowTarget(items, 3, true), 2u);
    EXPECT_EQ(ArrowTarget(items, 2, false), 3u);
    EXPECT_EQ(ArrowTarget(items, 6, true), 7u);
}

TEST(DialogMnemonics, MatchIgnoringCaseAndStaticsHandTheFocusOn) {
    NavItems items = Dialog();
    EXPECT_EQ(controls::MnemonicOf("E~xtract"), 'x');
    EXPECT_EQ(controls::MnemonicOf("none"), 0);
    EXPECT_EQ(controls::MnemonicOf("end~"), 0);
    auto hit = MnemonicTarget(items, 'M');
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner, 3u);
    EXPECT_EQ(hit->focus, 3u);
    hit = MnemonicTarget(items, 's');
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner, 0u);
    EXPECT_EQ(hit->focus, 1u);
    items[6].enabled = false;
    EXPECT_FALSE(MnemonicTarget(items, 'o'));
    EXPECT_FALSE(MnemonicTarget(items, 'q'));
}

TEST(DialogEnter, PressesTheFocusedPushButtonElseTheDefault) {
    NavItems items = Dialog();
    EXPECT_EQ(EnterTarget(items, 7), 7u);
    EXPECT_EQ(EnterTarget(items, 1), 6u);
    EXPECT_EQ(EnterTarget(items, std::nullopt), 6u);
    items[6].enabled = false;
    EXPECT_EQ(EnterTarget(items, 1), std::nullopt);
}

}  // namespace
}  // namespace pm::dialog
