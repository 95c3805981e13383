// The viewer page on the whole program: the sorted extension list, adding,
// accepting and deleting entries, the built-in table written at once, and
// the position kept between openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dialog_app_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/test_hooks.h"
#include "state/viewer_table.h"

namespace {

using pm::dialog::testing::ControlText;

constexpr int kViewersPage = 1;
constexpr ULONG kList = 1201;
constexpr ULONG kViewerName = 1202;
constexpr ULONG kDefaults = 1203;
constexpr ULONG kCancel = 1204;
constexpr ULONG kAddExtension = 1205;
constexpr ULONG kDelete = 1207;
constexpr ULONG kAccept = 1208;

class ViewerPageTest : public settingstest::DialogAppTest {
  protected:
    std::vector<std::string> Items(HWND page) const {
        return ListItems(WinWindowFromID(page, kList));
    }
    // LIT_FIRST asks for the first selected index; with no selection the list box answers
    // LIT_NONE.
    SHORT Selected(HWND page) const {
        return SHORT1FROMMR(
            WinSendDlgItemMsg(page, kList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    }
    // Index of the extension in the list as shown; an absent one gives items.size().
    SHORT PositionOf(HWND page, const std::string& extension) const {
        std::vector<std::string> items = Items(page);
        return static_cast<SHORT>(std::find(items.begin(), items.end(), extension) - items.begin());
    }
    void Select(HWND page, SHORT position) {
        Send(WinWindowFromID(page, kList), LM_SELECTITEM, MPFROMSHORT(position), MPFROMSHORT(TRUE));
    }
    // The program of the table entry with this extension, if any.
    std::optional<std::string> ViewerOf(const std::string& extension) {
        // Scans the program's table in stored order, which need not match the sorted list order.
        const ViewerTable& table = State().settings.viewers;
        for (ULONG entry = 0; entry < table.count(); ++entry) {
            if (table.Extension(entry) == extension)
                return table.Program(entry);
        }
        return std::nullopt;
    }
};

TEST_F(ViewerPageTest, ListsTheExtensionsSortedAndOpensOnTheLastPosition) {
    Start();
    HWND page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    std::vector<std::string> items = Items(page);
    // One list item per entry of the built-in table, shown sorted whatever the table's order.
    ASSERT_EQ(items.size(), ViewerTable::Defaults().count());
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(Selected(page), 0);
    EXPECT_EQ(ControlText(page, kViewerName), *ViewerOf(items[0]));

    Select(page, 4);
    EXPECT_EQ(ControlText(page, kViewerName), *ViewerOf(items[4]));
    // The notebook is closed through its control 1303; the selection is kept for the next opening
    // in the same program.
    ClickControl(WinQueryWindow(page, QW_OWNER), 1303);

    page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    EXPECT_EQ(Selected(page), 4);
    EXPECT_EQ(ControlText(page, kViewerName), *ViewerOf(items[4]));
    Key(VK_ESC);
}

TEST_F(ViewerPageTest, AnAddedExtensionGetsItsViewerWithTheNextAccept) {
    Start();
    HWND page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    ClickControl(page, kAddExtension);
    // Typed into the addition field, which has the focus after the click.
    pm::testhooks::TypeText("txt");
    // The first Accept adds the extension with an empty program, selects it and clears both
    // fields.
    ClickControl(page, kAccept);
    EXPECT_EQ(Selected(page), PositionOf(page, "txt"));
    EXPECT_EQ(ControlText(page, kViewerName), "");
    EXPECT_EQ(ControlText(page, kAddExtension), "");
    EXPECT_EQ(ViewerOf("txt"), "");

    // The name field has the focus for the viewer.
    pm::testhooks::TypeText("E.EXE");
    // The second Accept sets the program of the selected new entry.
    ClickControl(page, kAccept);
    EXPECT_EQ(ViewerOf("txt"), "E.EXE");
    EXPECT_EQ(State().settings.viewers.count(), ViewerTable::Defaults().count() + 1);
    Key(VK_ESC);
    Close();
    std::string extensions = ProfileData("ViewerType").value_or("");
    std::string programs = ProfileData("Viewers").value_or("");
    // The stored extension and program columns are parsed back; the new entry is last in table
    // order although sorted in the list.
    ViewerTable saved = ViewerTable::FromStored(extensions, programs);
    ASSERT_EQ(saved.count(), ViewerTable::Defaults().count() + 1);
    EXPECT_EQ(saved.Extension(saved.count() - 1), "txt");
    EXPECT_EQ(saved.Program(saved.count() - 1), "E.EXE");
}

TEST_F(ViewerPageTest, AnEmptyAdditionKeepsAcceptIdleUntilCancel) {
    Start();
    HWND page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    std::string first = Items(page)[0];
    std::string viewer = *ViewerOf(first);
    ClickControl(page, kAddExtension);
    // Leaving the addition field empty does not end the addition, so the next Accept changes
    // nothing, not even the selected first entry's viewer.
    Key(VK_TAB);
    EnterText(page, kViewerName, "X.EXE");
    ClickControl(page, kAccept);
    EXPECT_EQ(Items(page).size(), ViewerTable::Defaults().count());
    EXPECT_EQ(ViewerOf(first), viewer);

    // Cancel ends the pending addition; Accept then applies the name field's X.EXE to the selected
    // first entry.
    ClickControl(page, kCancel);
    ClickControl(page, kAccept);
    EXPECT_EQ(ViewerOf(first), "X.EXE");
    Key(VK_ESC);
}

TEST_F(ViewerPageTest, DeleteRemovesAnyEntryButTheFallback) {
    Start();
    HWND page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    const ViewerTable defaults = ViewerTable::Defaults();
    // Entry 0 of the built-in table is the fallback, whose Delete is ignored.
    const std::string fallback = defaults.Extension(0);
    const std::string other = defaults.Extension(3);

    Select(page, PositionOf(page, fallback));
    ClickControl(page, kDelete);
    EXPECT_EQ(Items(page).size(), defaults.count());
    EXPECT_EQ(ViewerOf(fallback), defaults.Program(0));

    Select(page, PositionOf(page, other));
    ClickControl(page, kDelete);
    std::vector<std::string> items = Items(page);
    EXPECT_EQ(items.size(), defaults.count() - 1);
    EXPECT_EQ(std::find(items.begin(), items.end(), other), items.end());
    EXPECT_EQ(ViewerOf(other), std::nullopt);
    // After a delete the selection goes back to position 0 and the name field follows it.
    EXPECT_EQ(Selected(page), 0);
    EXPECT_EQ(ControlText(page, kViewerName), *ViewerOf(items[0]));
    Key(VK_ESC);
    Close();
    // The stored extension column takes 7 bytes per entry plus 1; with 9 entries left that is 64
    // bytes.
    EXPECT_EQ(ProfileData("ViewerType")->size(), (defaults.count() - 1) * 7 + 1);
}

TEST_F(ViewerPageTest, DefaultsRestoreTheBuiltInTableAndWriteItAtOnce) {
    Start();
    HWND page = OpenNotebookAt(kViewersPage);
    ASSERT_NE(page, NULLHANDLE);
    Select(page, 2);
    ClickControl(page, kDelete);
    ClickControl(page, kAddExtension);
    pm::testhooks::TypeText("abc");
    ClickControl(page, kAccept);
    ASSERT_TRUE(ViewerOf("abc").has_value());

    // Defaults writes both profile columns at once, before any close, and drops both the deletion
    // and the addition made above.
    ClickControl(page, kDefaults);
    EXPECT_EQ(ProfileData("ViewerType"), ViewerTable::DefaultExtensionColumn());
    EXPECT_EQ(ProfileData("Viewers"), ViewerTable::DefaultProgramColumn());
    EXPECT_EQ(Items(page).size(), ViewerTable::Defaults().count());
    EXPECT_EQ(ViewerOf("abc"), std::nullopt);
    EXPECT_EQ(Selected(page), 0);
    Key(VK_ESC);
}

}  // namespace
