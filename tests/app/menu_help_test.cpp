// Help in the running program: F1 on a highlighted menu item, F1 in either
// pane, the Help menu's commands and the zip viewer's window each show their
// panel of Brevanto's help library in the help window.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dos/beep_hook.h"
#include "hlp/help_test_hooks.h"
#include "hlp/help_window.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"
#include "resources/program_resources.h"

#include <fstream>
#include <sstream>

namespace {

using testsupport::AppTest;

class HelpInProgram : public AppTest {
  protected:
    // Starts the program with the shipped library in its start directory.
    void StartWithHelp() {
        std::ifstream shipped(BREVANTO_HELP_LIBRARY_SOURCE);
        std::ostringstream text;
        text << shipped.rdbuf();
        MakeFile("c/start/Brevanto.hlp", text.str());
        Start();
        ASSERT_NE(State().helpInstance, NULLHANDLE);
        hlp::ClearRecordedHelpRequests();
    }
    void Press(USHORT key) {
        pm::testhooks::PressKey(key);
        Idle();
    }
    hlp::HelpWindowView Shown() {
        std::optional<hlp::HelpWindowView> view = hlp::QueryHelpWindow(State().helpInstance);
        return view ? *view : hlp::HelpWindowView{};
    }
    void CloseHelp() {
        Press(VK_ESC);
        EXPECT_FALSE(hlp::QueryHelpWindow(State().helpInstance));
    }
};

TEST_F(HelpInProgram, F1OnAMenuItemShowsItsHelpPanel) {
    StartWithHelp();
    // F10 highlights File; Directories, Drives, then its first item.
    for (USHORT key : {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_F1}) {
        Press(key);
    }
    std::vector<hlp::HelpRequest> requests = hlp::RecordedHelpRequests(State().helpInstance);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msg, WM_HELP);
    EXPECT_EQ(requests[0].panel, 2310);  // "~Next Drive"
    EXPECT_EQ(Shown().panel, 2310);
    EXPECT_EQ(Shown().title, "Next Drive");
    CloseHelp();
    EXPECT_EQ(Close(), 0);
}

TEST_F(HelpInProgram, F1InEitherPaneShowsTheWindowsHelp) {
    StartWithHelp();
    for (HWND pane : {State().treeContainer, State().fileContainer}) {
        WinSetFocus(HWND_DESKTOP, pane);
        Idle();
        Press(VK_F1);
        EXPECT_EQ(Shown().panel, 1000);
        EXPECT_EQ(Shown().title, "The Brevanto Window");
        CloseHelp();
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), pane) << "the keys go back to the pane";
    }
    EXPECT_EQ(Close(), 0);
}

TEST_F(HelpInProgram, HelpMenuCommands) {
    StartWithHelp();
    struct Case {
        USHORT command;
        USHORT panel;
        const char* title;
    } cases[] = {
        {4502, 1000, "The Brevanto Window"},  // General Help
        {4503, 110, "Using Help"},
        {4504, 1200, "Keys"},
    };
    for (const Case& c : cases) {
        Command(c.command);
        Idle();
        EXPECT_EQ(Shown().panel, c.panel) << c.title;
        EXPECT_EQ(Shown().title, c.title);
        CloseHelp();
    }
    EXPECT_EQ(Close(), 0);
}

// The zip viewer is window 260 of the help table; while it is active its
// extended help and its items' help are its own.
TEST_F(HelpInProgram, TheZipViewersWindowHasItsOwnPanels) {
    StartWithHelp();
    ULONG flags = FCF_TITLEBAR;
    HWND client = NULLHANDLE;
    HWND viewer = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "Zip Viewer", 0, NULLHANDLE,
                                     resources::kZipViewerWindowId, &client);
    HWND help = State().helpInstance;
    WinAssociateHelpInstance(help, viewer);
    Send(help, HM_EXT_HELP);
    EXPECT_EQ(Shown().panel, 3200);
    EXPECT_EQ(Shown().title, "The Zip Viewer");
    hlp::ShowMenuItemHelp(help, viewer, 0, 270);  // Delete File from Zip
    Idle();
    EXPECT_EQ(Shown().panel, 3250);
    WinAssociateHelpInstance(help, State().client);
    WinDestroyWindow(viewer);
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

// Contact Information is a box of the program's own: its title, window id,
// information icon and OK button, owned by the client window.
TEST_F(AppTest, ContactInformationIsTheProgramsOwnBox) {
    Start();
    pm::ResetMessageBoxHooks();
    pm::AnswerNextMessageBox(pm::MessageBoxTitled("Brevanto"), MBID_OK);
    Command(4505);
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, State().client);
    EXPECT_EQ(boxes[0].id, 508u);
    EXPECT_EQ(boxes[0].style, MB_OK | MB_INFORMATION);
    EXPECT_NE(boxes[0].text.find("Brevanto"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(Close(), 0);
}

}  // namespace
