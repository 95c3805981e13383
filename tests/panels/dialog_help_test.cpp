// Help in the file operation dialogs: F1 and the Help buttons show the
// dialog's panel, the help instance belongs to the dialog while it is open
// and to the main frame again after it.
#include <gtest/gtest.h>

#include "file_dialog_fixture.h"
#include "hlp/help_test_hooks.h"
#include "pm/test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

using namespace resources;
using namespace filedialogtest;

struct HelpCase {
    const char* label;
    USHORT command;
    ULONG dialogId;
    ULONG helpButton;  // 0: the dialog has none, F1 is pressed instead
    ULONG cancel;
    USHORT panel;
};

class DialogHelpTest : public FileDialogTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(DialogHelpTest, ShowsTheDialogsPanelAndGivesHelpBackOnClose) {
    const HelpCase& c = GetParam();
    MakeFile("c/start/Brevanto.hlp", "help");
    MakeFile("c/a.txt", "a");
    StartAt("C:\\", "D:\\");
    HWND help = State().helpInstance;
    ASSERT_NE(help, NULLHANDLE);
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(c.command, c.dialogId);
    EXPECT_EQ(hlp::QueryHelpInstanceInfo(help)->activeWindow, dialog);
    hlp::ClearRecordedHelpRequests();
    if (c.helpButton != 0) {
        Press(dialog, c.helpButton);
    } else {
        pm::testhooks::PressKey(VK_F1);
        Idle();
    }
    std::vector<hlp::HelpRequest> requests = hlp::RecordedHelpRequests(help);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msg, HM_DISPLAY_HELP);
    EXPECT_EQ(requests[0].panel, c.panel);
    EXPECT_TRUE(IsOpen(dialog));
    Press(dialog, c.cancel);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(hlp::QueryHelpInstanceInfo(help)->activeWindow, State().frame);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogHelpTest,
    ::testing::Values(
        HelpCase{"Copy", kCopyCommand, kCopyDialogId, kCopyHelp, kCopyCancel, 2110},
        HelpCase{"Delete", kDeleteCommand, kDeleteDialogId, 0, kDeleteCancel, 2130},
        HelpCase{"Create", kCreateDirectoryCommand, kCreateDialogId, 0, kCreateCancel, 2210},
        HelpCase{"Rename", kRenameCommand, kRenameDialogId, 0, kRenameCancel, 2140},
        HelpCase{"Move", kMoveCommand, kMoveDialogId, 0, kMoveCancel, 2120},
        HelpCase{"Attributes", kAttributesCommand, kAttributesDialogId, 0, kAttributesCancel, 2170},
        HelpCase{"Append", kAppendCommand, kAppendDialogId, kAppendHelp, kAppendCancel, 2115}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.label; });

}  // namespace
