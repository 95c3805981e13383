// The menu's items without a window: texts, attributes through submenus,
// insertion and deletion, and keyboard and mouse use in menu mode.
#include "pm/menu/menu_model.h"
#include "pm/menu/menu_text.h"
#include "pm/menu/menu_tracker.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// A bar of two submenus and a plain item, with a nested submenu, a separator,
// a disabled item, a checked item and a system-command item.
MenuModel SampleMenu() {
    return MenuModel({
        Submenu(100, "~File",
                {MenuItem(101, "~Copy\tCtrl+C"), MenuItem(102, "~Move\tCtrl+M", MIA_DISABLED),
                 MenuSeparator(), MenuItem(103, "Mar~k All", MIA_CHECKED),
                 Submenu(110, "~More", {MenuItem(111, "~Deep"), MenuItem(112, "D~eeper")}),
                 SysCommandItem(SC_CLOSE, "~Quit\tAlt+F4")}),
        Submenu(200, "~View", {MenuItem(201, " ~Icons"), MenuItem(202, " ~Names")}),
        MenuItem(300, "~Help"),
    });
}

TEST(MenuText, SplitsMnemonicLabelAndKeyHint) {
    struct Case {
        const char* text;
        const char* label;
        const char* hint;
        char mnemonic;
    } cases[] = {
        {"~Copy\tCtrl+C", "Copy", "Ctrl+C", 'c'},
        {"Mar~k All Files\tF6", "Mark All Files", "F6", 'k'},
        {" Display Detail ~Headings\tCtrl+Z", " Display Detail Headings", "Ctrl+Z", 'h'},
        {"No mnemonic", "No mnemonic", "", 0},
        {"Tilde ~~ kept, ~then", "Tilde ~ kept, then", "", 't'},
        {"Trailing~", "Trailing~", "", 0},
        {"User Prog       ~1\tAlt+1", "User Prog       1", "Alt+1", '1'},
    };
    for (const Case& c : cases) {
        MenuText parsed = ParseMenuText(c.text);
        EXPECT_EQ(parsed.label, c.label) << c.text;
        EXPECT_EQ(parsed.keyHint, c.hint) << c.text;
        EXPECT_EQ(parsed.Mnemonic(), c.mnemonic) << c.text;
    }
    EXPECT_TRUE(MatchesMnemonic('k', 'K'));
    EXPECT_TRUE(MatchesMnemonic('k', 'k'));
    EXPECT_FALSE(MatchesMnemonic(0, 0));
}

TEST(MenuModel, AttributesReachSubmenusOnlyWhenAsked) {
    MenuModel menu = SampleMenu();
    EXPECT_FALSE(menu.SetAttribute(103, SearchScope::kThisMenu, MIA_CHECKED, 0));
    EXPECT_EQ(menu.QueryAttribute(103, SearchScope::kThisMenu, MIA_CHECKED), 0);
    EXPECT_EQ(menu.QueryAttribute(103, SearchScope::kIncludeSubmenus, MIA_CHECKED), MIA_CHECKED);

    EXPECT_TRUE(menu.SetAttribute(103, SearchScope::kIncludeSubmenus, MIA_CHECKED, 0));
    EXPECT_EQ(menu.QueryAttribute(103, SearchScope::kIncludeSubmenus, MIA_CHECKED), 0);
    // Two levels down, and only the masked bit changes.
    EXPECT_TRUE(menu.SetAttribute(112, SearchScope::kIncludeSubmenus, MIA_DISABLED | MIA_CHECKED,
                                  MIA_CHECKED));
    EXPECT_EQ(menu.QueryAttribute(112, SearchScope::kIncludeSubmenus, 0xFFFF), MIA_CHECKED);
    EXPECT_TRUE(menu.SetAttribute(102, SearchScope::kIncludeSubmenus, MIA_CHECKED, MIA_CHECKED));
    EXPECT_EQ(menu.QueryAttribute(102, SearchScope::kIncludeSubmenus, 0xFFFF),
              MIA_CHECKED | MIA_DISABLED);
    EXPECT_FALSE(menu.SetAttribute(999, SearchScope::kIncludeSubmenus, MIA_CHECKED, MIA_CHECKED));
}

TEST(MenuModel, ItemValidityFollowsDisabledParents) {
    MenuModel menu = SampleMenu();
    EXPECT_TRUE(menu.IsItemValid(111, SearchScope::kIncludeSubmenus));
    EXPECT_FALSE(menu.IsItemValid(102, SearchScope::kIncludeSubmenus));
    menu.SetAttribute(110, SearchScope::kIncludeSubmenus, MIA_DISABLED, MIA_DISABLED);
    EXPECT_FALSE(menu.IsItemValid(111, SearchScope::kIncludeSubmenus));
    EXPECT_FALSE(menu.IsItemValid(111, SearchScope::kThisMenu));
}

TEST(MenuModel, TextInsertAndDelete) {
    MenuModel menu = SampleMenu();
    EXPECT_TRUE(menu.SetText(111, "New   ~1\tAlt+1"));
    ASSERT_NE(menu.Text(111), nullptr);
    EXPECT_EQ(*menu.Text(111), "New   ~1\tAlt+1");
    EXPECT_FALSE(menu.SetText(999, "x"));

    MENUITEM item{1, MIS_TEXT, 0, 150, NULLHANDLE, 0};
    EXPECT_EQ(menu.Insert(item, "~Between"), 1);
    EXPECT_EQ(menu.At(1).id, 150);
    item.iPosition = MIT_END;
    item.id = 400;
    EXPECT_EQ(menu.Insert(item, "Last"), 4);
    item.iPosition = 9;
    EXPECT_EQ(menu.Insert(item, "Beyond"), MIT_ERROR);

    EXPECT_FALSE(menu.Delete(111, SearchScope::kThisMenu));
    EXPECT_TRUE(menu.Delete(111, SearchScope::kIncludeSubmenus));
    EXPECT_EQ(menu.Find(111, SearchScope::kIncludeSubmenus), nullptr);
    EXPECT_TRUE(menu.Delete(100, SearchScope::kThisMenu));
    EXPECT_EQ(menu.Find(103, SearchScope::kIncludeSubmenus), nullptr);
    EXPECT_EQ(menu.Count(), 4u);
}

using Kind = MenuAction::Kind;

TEST(MenuTracker, BarKeyboardWalk) {
    MenuModel menu = SampleMenu();
    MenuTracker tracker(menu, MenuKind::kBar);
    tracker.Start();
    EXPECT_EQ(tracker.SelectedId(), 100);
    EXPECT_EQ(tracker.Levels().size(), 1u);

    tracker.VirtualKey(VK_RIGHT);
    EXPECT_EQ(tracker.SelectedId(), 200);
    tracker.VirtualKey(VK_LEFT);
    tracker.VirtualKey(VK_LEFT);  // wraps to the last bar item
    EXPECT_EQ(tracker.SelectedId(), 300);
    tracker.VirtualKey(VK_RIGHT);

    tracker.VirtualKey(VK_DOWN);  // drops the File menu down, first item highlighted
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.SelectedId(), 101);
    tracker.VirtualKey(VK_DOWN);
    tracker.VirtualKey(VK_DOWN);  // skips the separator
    EXPECT_EQ(tracker.SelectedId(), 103);
    tracker.VirtualKey(VK_UP);
    EXPECT_EQ(tracker.SelectedId(), 102);
    // A disabled item can be highlighted but not chosen.
    EXPECT_EQ(tracker.VirtualKey(VK_NEWLINE), MenuAction{});
    EXPECT_TRUE(tracker.IsActive());

    tracker.VirtualKey(VK_RIGHT);  // no submenu here: the next bar item drops down
    EXPECT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.SelectedId(), 201);
    tracker.VirtualKey(VK_LEFT);
    EXPECT_EQ(tracker.SelectedId(), 101);

    EXPECT_EQ(tracker.VirtualKey(VK_ESC), MenuAction{});  // closes the drop-down only
    EXPECT_EQ(tracker.SelectedId(), 100);
    EXPECT_EQ(tracker.VirtualKey(VK_ESC), (MenuAction{Kind::kEnd, 0}));
    EXPECT_FALSE(tracker.IsActive());
}

TEST(MenuTracker, EnterChoosesAndNestedSubmenusOpen) {
    MenuModel menu = SampleMenu();
    MenuTracker tracker(menu, MenuKind::kBar);
    tracker.Start();
    tracker.VirtualKey(VK_NEWLINE);  // Enter on a bar item opens its submenu
    EXPECT_EQ(tracker.SelectedId(), 101);
    for (int i = 0; i < 3; ++i) {
        tracker.VirtualKey(VK_DOWN);
    }
    EXPECT_EQ(tracker.SelectedId(), 110);
    tracker.VirtualKey(VK_RIGHT);
    ASSERT_EQ(tracker.Levels().size(), 3u);
    EXPECT_EQ(tracker.SelectedId(), 111);
    tracker.VirtualKey(VK_LEFT);  // back to the File level, not the bar
    EXPECT_EQ(tracker.Levels().size(), 2u);
    tracker.VirtualKey(VK_ENTER);
    EXPECT_EQ(tracker.VirtualKey(VK_DOWN), MenuAction{});
    EXPECT_EQ(tracker.VirtualKey(VK_NEWLINE), (MenuAction{Kind::kCommand, 112}));
    EXPECT_FALSE(tracker.IsActive());
}

TEST(MenuTracker, MnemonicsChooseAndSystemCommands) {
    MenuModel menu = SampleMenu();
    MenuTracker tracker(menu, MenuKind::kBar);
    tracker.Start();
    EXPECT_EQ(tracker.Character('V'), MenuAction{});  // opens View
    EXPECT_EQ(tracker.Character('n'), (MenuAction{Kind::kCommand, 202}));

    tracker.Start();
    tracker.Character('f');
    EXPECT_EQ(tracker.Character('m'), MenuAction{});  // disabled "~Move"
    EXPECT_EQ(tracker.SelectedId(), 102);
    EXPECT_EQ(tracker.Character('q'), (MenuAction{Kind::kSysCommand, SC_CLOSE}));

    tracker.Start();
    EXPECT_EQ(tracker.Character('h'), (MenuAction{Kind::kCommand, 300}));
    tracker.Start();
    EXPECT_EQ(tracker.Character('z'), MenuAction{});
    EXPECT_TRUE(tracker.IsActive());
}

TEST(MenuTracker, PopupMouseAndKeyboard) {
    MenuModel menu = SampleMenu();
    MenuModel& file = *menu.At(0).submenu;
    MenuTracker tracker(file, MenuKind::kPopup);
    tracker.Start();
    EXPECT_EQ(tracker.SelectedId(), std::nullopt);
    tracker.VirtualKey(VK_DOWN);
    EXPECT_EQ(tracker.SelectedId(), 101);
    tracker.VirtualKey(VK_UP);  // wraps to the last item
    EXPECT_EQ(tracker.SelectedId(), static_cast<USHORT>(SC_CLOSE));

    tracker.Hover(0, 4);  // over "More": its submenu opens, nothing highlighted in it
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.SelectedId(), std::nullopt);
    tracker.Hover(0, 2);  // a separator changes nothing
    EXPECT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.Click(1, 0), (MenuAction{Kind::kCommand, 111}));

    tracker.Start(103);
    EXPECT_EQ(tracker.SelectedId(), 103);
    EXPECT_EQ(tracker.Click(0, 1), MenuAction{});  // disabled
    EXPECT_EQ(tracker.VirtualKey(VK_ESC), (MenuAction{Kind::kEnd, 0}));
}

TEST(MenuTracker, BarHoverSwitchesOpenDropDown) {
    MenuModel menu = SampleMenu();
    MenuTracker tracker(menu, MenuKind::kBar);
    tracker.Start();
    tracker.Hover(0, 1);  // nothing dropped down yet: just highlights
    EXPECT_EQ(tracker.Levels().size(), 1u);
    EXPECT_EQ(tracker.Click(0, 0), MenuAction{});
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.SelectedId(), std::nullopt);
    tracker.Hover(0, 1);
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.Levels()[1].model, menu.At(1).submenu.get());
    // The bar item stays the highlighted one until the drop-down has its own.
    EXPECT_EQ(tracker.DeepestHighlightedLevel(), 0u);
    tracker.Hover(1, 1);
    EXPECT_EQ(tracker.DeepestHighlightedLevel(), 1u);
}

TEST(MenuTracker, ClickOnTheOpenBarItemClosesIt) {
    MenuModel menu = SampleMenu();
    MenuTracker tracker(menu, MenuKind::kBar);
    tracker.Start();
    EXPECT_EQ(tracker.Click(0, 1), MenuAction{});
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.Click(0, 1), (MenuAction{Kind::kEnd, 0}));
    EXPECT_FALSE(tracker.IsActive());

    // Only the open one: a click on another bar item switches drop-downs,
    // and one on the highlighted item of a bar without a drop-down opens it.
    tracker.Start(200);
    EXPECT_EQ(tracker.Click(0, 1), MenuAction{});
    EXPECT_EQ(tracker.Click(0, 0), MenuAction{});
    ASSERT_EQ(tracker.Levels().size(), 2u);
    EXPECT_EQ(tracker.Levels()[1].model, menu.At(0).submenu.get());

    // A pop-up's cascade stays open when its item is clicked again.
    MenuTracker popup(*menu.At(0).submenu, MenuKind::kPopup);
    popup.Start();
    popup.Click(0, 4);
    EXPECT_EQ(popup.Click(0, 4), MenuAction{});
    EXPECT_EQ(popup.Levels().size(), 2u);
}

}  // namespace
}  // namespace pm
