#include "file_dialog_fixture.h"

#include <gtest/gtest.h>

#include <thread>

#include "fileops/workers.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace filedialogtest {

void FileDialogTest::StartAt(const std::string& source, const std::string& destination) {
    PutProfileString("DSource", source);
    PutProfileString("DDestination", destination);
    Start();
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
}

HWND FileDialogTest::OpenDialog(USHORT command, ULONG dialogId) {
    WinPostMsg(State().client, WM_COMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    HWND dialog = pm::dialog::testing::WaitForDialog(dialogId);
    EXPECT_NE(dialog, NULLHANDLE) << "dialog " << dialogId << " did not open";
    Idle();
    return dialog;
}

void FileDialogTest::Press(HWND hwndDlg, ULONG id) {
    EXPECT_TRUE(pm::dialog::testing::PressButton(hwndDlg, id)) << "button " << id;
    WaitForWorkers();
}

// A copy or move thread is not idle before its queue exists: wait for the
// workers it and the dialogs started, then for every thread to be idle.
void FileDialogTest::WaitForWorkers() {
    Idle();
    while (ShortWorkersRunning() != 0)
        std::this_thread::yield();
    Idle();
}

bool FileDialogTest::IsOpen(HWND hwndDlg) const {
    return WinIsWindow(NULLHANDLE, hwndDlg);
}

std::string FileDialogTest::Field(HWND hwndDlg, ULONG id) const {
    return pm::dialog::testing::ControlText(hwndDlg, id);
}

std::vector<std::string> FileDialogTest::ListItems(HWND hwndDlg, ULONG listId) const {
    HWND list = WinWindowFromID(hwndDlg, listId);
    std::vector<std::string> items;
    SHORT count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
    for (SHORT i = 0; i < count; ++i) {
        CHAR text[CCHMAXPATH + 8]{};
        WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
        items.push_back(text);
    }
    return items;
}

void FileDialogTest::EnterListItem(HWND hwndDlg, ULONG listId, SHORT index) {
    HWND list = WinWindowFromID(hwndDlg, listId);
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(index), MPFROMSHORT(TRUE));
    WinSetFocus(HWND_DESKTOP, list);
    Idle();
    Enter();
}

void FileDialogTest::TypeAndEnter(const std::string& text) {
    pm::testhooks::TypeText(text);
    Idle();
    Enter();
}

void FileDialogTest::Enter() {
    pm::testhooks::PressKey(VK_NEWLINE, '\r');
    WaitForWorkers();
}

void FileDialogTest::Mark(HWND container, const std::string& name) {
    FileRecord* record = FindRecord(container, name);
    ASSERT_NE(record, nullptr) << name;
    Send(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core), MPFROM2SHORT(TRUE, CRA_SELECTED));
    FocusPane(container);
}

void FileDialogTest::MarkInFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        Mark(State().fileContainer, name);
}

void FileDialogTest::FocusPane(HWND container) {
    WinSetFocus(HWND_DESKTOP, container);
    Idle();
    ASSERT_EQ(State().lastFocus, container);
}

std::filesystem::path FileDialogTest::Host(const std::string& cRelative) const {
    return DriveRoot('C') / cRelative;
}

std::vector<std::string> FileDialogTest::ErrorTexts() const {
    std::vector<std::string> texts;
    for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes()) {
        if (box.title == "ERROR!")
            texts.push_back(box.text);
    }
    return texts;
}

}  // namespace filedialogtest
