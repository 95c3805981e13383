// A modal dialog opened by a worker thread runs its own loop on that thread
// while the main thread goes on; the test hooks find it by resource id, fill
// in a field and press a button from the test's thread.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>
#include <thread>

#include "dialog_fixture.h"
#include "pm/dialog/dialog_resource.h"
#include "pm/dialog/dialog_test_hooks.h"

namespace {

using dialogtest::kTestModule;
namespace hooks = pm::dialog::testing;

constexpr ULONG kCreateDialog = 700;

const std::vector<pm::DialogItemTemplate> kCreateControls = {
    {WC_STATIC, 9001, "Enter Directory Name", 10, 90, 200, 16, WS_VISIBLE | SS_TEXT, nullptr},
    {WC_ENTRYFIELD, 701, "", 10, 60, 250, 20, WS_VISIBLE | WS_TABSTOP | ES_MARGIN, nullptr},
    {WC_BUTTON, 704, "Accept Name", 10, 10, 80, 28, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFAULT,
     nullptr},
    {WC_BUTTON, 703, "Create", 100, 10, 60, 28, WS_VISIBLE | WS_TABSTOP, nullptr},
    {WC_BUTTON, 702, "Cancel", 170, 10, 60, 28, WS_VISIBLE | WS_TABSTOP, nullptr},
};
const pm::DialogTemplate kCreateTemplate = {
    "Create Directory", 280, 120, 0, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, "",
    kCreateControls};

std::string* createdName = nullptr;

MRESULT CreateProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == 703) {
        char name[262] = {};
        WinQueryDlgItemText(hwnd, 701, sizeof name, name);
        *createdName = name;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST(DialogThreadTest, AWorkerThreadsDialogRunsWhileTheMainThreadGoesOn) {
    pm::RegisterDialogResource(kTestModule, kCreateDialog, kCreateTemplate);
    testsupport::PmTestThread main;
    std::string name;
    createdName = &name;
    ULONG result = 0;
    std::thread worker([&] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        result =
            WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, CreateProc, kTestModule, kCreateDialog, nullptr);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });

    HWND dialog = hooks::WaitForDialog(kCreateDialog);
    if (dialog == NULLHANDLE) {
        worker.join();
        FAIL() << "no dialog; WinDlgBox returned " << result;
    }
    // The main thread's own window still answers while the dialog is up.
    EXPECT_TRUE(WinIsWindowEnabled(main.owner()));
    WinPostMsg(main.owner(), WM_USER, MPVOID, MPVOID);
    QMSG qmsg;
    EXPECT_TRUE(WinPeekMsg(main.hab(), &qmsg, main.owner(), WM_USER, WM_USER, PM_REMOVE));

    EXPECT_TRUE(hooks::SetControlText(dialog, 701, "NEWDIR"));
    EXPECT_EQ(hooks::ControlText(dialog, 701), "NEWDIR");
    EXPECT_TRUE(hooks::PressButton(dialog, 703));
    worker.join();
    EXPECT_EQ(result, 703u);
    EXPECT_EQ(name, "NEWDIR");
    EXPECT_EQ(hooks::WaitForDialog(kCreateDialog, std::chrono::milliseconds(0)), NULLHANDLE);
    createdName = nullptr;
}

}  // namespace
