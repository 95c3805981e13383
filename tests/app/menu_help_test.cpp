// F1 on an item of the main window's menu bar shows that item's panel from
// the main window's help table.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "hlp/help_test_hooks.h"
#include "pm/test_hooks.h"

namespace {

using testsupport::AppTest;

TEST_F(AppTest, F1OnAMenuItemShowsItsHelpPanel) {
    MakeFile("c/start/Brevanto.hlp", "help");
    Start();
    HWND help = State().helpInstance;
    ASSERT_NE(help, NULLHANDLE);
    hlp::ClearRecordedHelpRequests();

    // F10 highlights File; Directories, Drives, then its first item.
    for (USHORT key : {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_F1}) {
        pm::testhooks::PressKey(key);
        Idle();
    }
    std::vector<hlp::HelpRequest> requests = hlp::RecordedHelpRequests(help);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msg, WM_HELP);
    EXPECT_EQ(requests[0].panel, 2310);  // "~Next Drive"
    EXPECT_EQ(Close(), 0);
}

}  // namespace
