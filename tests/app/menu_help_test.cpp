// F1 on an item of the main window's menu bar shows that item's panel from
// the main window's help table; help outside the menu is the window's own.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dos/beep_hook.h"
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

// WM_HELP at the frame reaches the client, which beeps and leaves the rest to
// the default processing; that once handed it back to the frame, round and
// round until the stack ran out.
TEST_F(AppTest, HelpAtTheMainFrameBeepsOnce) {
    Start();
    dos::ClearRecordedBeeps();
    Send(State().frame, WM_HELP, MPFROMSHORT(0), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    EXPECT_EQ(dos::RecordedBeeps(), (std::vector<dos::BeepRecord>{{2000, 50}}));
    EXPECT_EQ(Close(), 0);
}

}  // namespace
