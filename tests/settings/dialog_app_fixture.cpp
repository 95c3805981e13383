/*
 * Drives one dialog of the running program as a user would: a menu command is posted to the
 * client, the dialog is awaited by its ID, and clicks, text and keys go through the test hooks,
 * each followed by Idle so its effects are in place before the test checks them. NotebookPage and
 * OpenNotebookAt build on OpenDialog to reach a notebook page, and the remaining helpers read
 * list, menu and profile state back.
 */
#include "dialog_app_fixture.h"

#include <array>

#include "pm/dialog/dialog_test_hooks.h"
#include "pm/test_hooks.h"

namespace settingstest {

HWND DialogAppTest::OpenDialog(USHORT command, ULONG dialogId) {
    WinPostMsg(State().client, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    // Idle after the wait lets the dialog's own start-up messages finish before any control is
    // touched.
    HWND dialog = pm::dialog::testing::WaitForDialog(dialogId);
    Idle();
    return dialog;
}

void DialogAppTest::ClickControl(HWND dialog, ULONG id) {
    HWND control = WinWindowFromID(dialog, id);
    pm::testhooks::Click(control, pm::testhooks::CenterOf(control));
    Idle();
}

void DialogAppTest::EnterText(HWND dialog, ULONG fieldId, const std::string& text) {
    ClickControl(dialog, fieldId);
    pm::dialog::testing::SetControlText(dialog, fieldId, text);
    // Tab moves the focus out of the field, which is what makes the dialog act on the new text.
    Key(VK_TAB);
}

void DialogAppTest::Key(USHORT virtualKey, USHORT character) {
    pm::testhooks::PressKey(virtualKey, character);
    Idle();
}

std::optional<std::string> DialogAppTest::ProfileData(const char* key) const {
    HINI hini = PrfOpenProfile(NULLHANDLE, "C:\\start\\Brevanto.ini");
    ULONG size = 0;
    std::optional<std::string> data;
    if (PrfQueryProfileSize(hini, "Brevanto.exe", key, &size)) {
        // The string is sized to the stored block, so embedded zeros survive; a missing key leaves
        // the optional empty.
        data = std::string(size, '\0');
        PrfQueryProfileData(hini, "Brevanto.exe", key, data->data(), &size);
    }
    PrfCloseProfile(hini);
    return data;
}

HWND DialogAppTest::NotebookPage(HWND notebook, int index) {
    HWND book = WinWindowFromID(notebook, 1301);
    ULONG page = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_FIRST, 0)));
    for (int turned = 0; turned < index; ++turned)
        page = LONGFROMMR(
            WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(page), MPFROM2SHORT(BKA_NEXT, 0)));
    // Turning comes before the window query, since a page's dialog is made only when first shown;
    // index 2 steps twice from the first page to the third.
    Send(book, BKM_TURNTOPAGE, MPFROMLONG(page));
    return HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(page), MPVOID));
}

HWND DialogAppTest::OpenNotebookAt(int index) {
    HWND notebook = OpenDialog(4401, 1300);
    return notebook != NULLHANDLE ? NotebookPage(notebook, index) : NULLHANDLE;
}

std::vector<std::string> DialogAppTest::ListItems(HWND list) const {
    LONG count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
    std::vector<std::string> items;
    for (LONG i = 0; i < count; ++i) {
        std::array<CHAR, 300> text{};
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, text.size()), MPFROMP(text.data()));
        items.emplace_back(text.data());
    }
    return items;
}

std::string DialogAppTest::MenuItemText(HWND menu, USHORT itemId) const {
    std::array<CHAR, 64> text{};
    WinSendMsg(menu, MM_QUERYITEMTEXT, MPFROM2SHORT(itemId, text.size()), MPFROMP(text.data()));
    return text.data();
}

bool DialogAppTest::MenuItemEnabled(HWND menu, USHORT itemId) const {
    // TRUE in the first parameter searches submenus too; the reply is the item's attributes masked
    // by MIA_DISABLED.
    USHORT attributes = SHORT1FROMMR(
        WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(itemId, TRUE), MPFROMSHORT(MIA_DISABLED)));
    return (attributes & MIA_DISABLED) == 0;
}

}  // namespace settingstest
