// Help in the settings notebook and the utility dialogs: each shows its own
// panel with the help instance associated with the dialog, and the main
// window has the help instance back once the dialog is closed.
#include <gtest/gtest.h>

#include "dialog_app_fixture.h"
#include "hlp/help_test_hooks.h"

namespace {

struct HelpCase {
    const char* name;
    USHORT command;
    ULONG dialogId;
    ULONG helpButton;  // 0: the help key
    USHORT panel;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogHelpTest : public settingstest::DialogAppTest,
                       public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DialogHelpTest, ShowsTheDialogsPanel) {
    const HelpCase& help = GetParam();
    MakeFile("c/start/Brevanto.hlp", "help");
    Start();
    HWND instance = State().helpInstance;
    ASSERT_NE(instance, NULLHANDLE);
    HWND dialog = OpenDialog(help.command, help.dialogId);
    ASSERT_NE(dialog, NULLHANDLE);
    hlp::ClearRecordedHelpRequests();
    if (help.helpButton != 0)
        ClickControl(dialog, help.helpButton);
    else
        Key(VK_F1);
    std::vector<hlp::HelpRequest> requests = hlp::RecordedHelpRequests(instance);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msg, HM_DISPLAY_HELP);
    EXPECT_EQ(requests[0].panel, help.panel);
    EXPECT_EQ(requests[0].window, dialog);
    // The first Esc closes the help window, which gives the keys back to the
    // dialog; the second closes the dialog.
    Key(VK_ESC);
    Key(VK_ESC);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(hlp::QueryHelpInstanceInfo(instance)->activeWindow, State().frame);
}

INSTANTIATE_TEST_SUITE_P(Values, DialogHelpTest,
                         ::testing::Values(HelpCase{"NotebookHelpButton", 4401, 1300, 1302, 2600},
                                           HelpCase{"NotebookHelpKey", 4401, 1300, 0, 1000},
                                           HelpCase{"ProductInformationHelpKey", 4501, 1900, 0,
                                                    3000},
                                           HelpCase{"BookmarksHelpButton", 4605, 2400, 2404, 2250},
                                           HelpCase{"BookmarksHelpKey", 4605, 2400, 0, 2250},
                                           HelpCase{"VolumeLabelHelpKey", 4105, 2500, 0, 2340}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
