// Choose Destination on the whole program, opened as a drop opens it on a
// thread of its own: the preselected operation, the pattern field that only
// a copy uses, the tree that sets the destination, and the choice written
// back into the request.
#include <gtest/gtest.h>

#include <thread>

#include "file_dialog_fixture.h"
#include "hlp/help_test_hooks.h"
#include "panels/choose_destination_dialog.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

using namespace resources;
using filedialogtest::FileDialogTest;

constexpr ULONG kDriveC = 3;

class ChooseDestinationTest : public FileDialogTest {
  protected:
    void SetUp() override {
        MakeDirectory("c/work/sub");
        MakeDirectory("c/other");
        MakeFile("c/start/Brevanto.hlp", "help");
        StartAt("C:\\", "D:\\");
    }
    void TearDown() override {
        if (thread_.joinable())
            thread_.join();
    }

    // Opens the dialog for `request` on a drop thread and waits for it.
    HWND Open(USHORT flags, const char* targetPath) {
        request_.flags = flags;
        std::snprintf(request_.targetPath, sizeof request_.targetPath, "%s", targetPath);
        thread_ = std::thread([this] {
            HAB hab = WinInitialize(0);
            HMQ hmq = WinCreateMsgQueue(hab, 0);
            ChooseDestination(State(), State().client, request_, kDriveC);
            WinDestroyMsgQueue(hmq);
            WinTerminate(hab);
        });
        HWND dialog = pm::dialog::testing::WaitForDialog(kDestinationDialogId);
        EXPECT_NE(dialog, NULLHANDLE);
        Idle();
        return dialog;
    }
    void Finish(HWND dialog, ULONG button) {
        Press(dialog, button);
        thread_.join();
    }
    bool PatternEnabled(HWND dialog) {
        return WinIsWindowEnabled(WinWindowFromID(dialog, kDestinationPattern)) &&
               WinIsWindowEnabled(WinWindowFromID(dialog, kDestinationPatternLabel));
    }

    DropRequest request_;
    std::thread thread_;
};

TEST_F(ChooseDestinationTest, OpensOnTheTargetWithTheCopyPreselected) {
    HWND dialog = Open(kDropCopy, "\\work");
    EXPECT_EQ(Field(dialog, kDestinationTarget), "C:\\work");
    EXPECT_EQ(Field(dialog, kDestinationPattern), "*");
    EXPECT_EQ(WinQueryButtonCheckstate(dialog, kDestinationCopy), 1);
    EXPECT_TRUE(PatternEnabled(dialog));
    Finish(dialog, kDestinationOk);
    EXPECT_EQ(request_.flags, kDropCopy);
    EXPECT_STREQ(request_.targetPath, "C:\\work");
    EXPECT_EQ(request_.targetLength, 7);
    EXPECT_STREQ(request_.targetName, "*");
}

TEST_F(ChooseDestinationTest, AMoveDropOpensAtTheRootWithThePatternDisabled) {
    HWND dialog = Open(kDropMove, "");
    EXPECT_EQ(Field(dialog, kDestinationTarget), "C:\\");
    EXPECT_EQ(WinQueryButtonCheckstate(dialog, kDestinationMove), 1);
    EXPECT_FALSE(PatternEnabled(dialog));
    Finish(dialog, kDestinationCancel);
    EXPECT_EQ(request_.flags, kDropCancelled);
}

struct OperationCase {
    const char* label;
    ULONG radio;
    USHORT flag;
    bool patternEnabled;
};

class OperationChoiceTest : public ChooseDestinationTest,
                            public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationChoiceTest, OnlyACopyKeepsThePatternAndOkWritesTheChoice) {
    const OperationCase& c = GetParam();
    HWND dialog = Open(c.flag == kDropCopy ? kDropMove : kDropCopy, "\\work");
    Press(dialog, c.radio);
    EXPECT_EQ(PatternEnabled(dialog), c.patternEnabled);
    Press(dialog, kDestinationReplace);
    Finish(dialog, kDestinationOk);
    EXPECT_EQ(request_.flags, c.flag | kDropReplace);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OperationChoiceTest,
    ::testing::Values(OperationCase{"Copy", kDestinationCopy, kDropCopy, true},
                      OperationCase{"Move", kDestinationMove, kDropMove, false},
                      OperationCase{"Zip", kDestinationZip, kDropZip, false},
                      OperationCase{"Unzip", kDestinationUnzip, kDropUnzip, false},
                      OperationCase{"Append", kDestinationAppend, kDropAppend, false}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.label; });

TEST_F(ChooseDestinationTest, EnteringAFolderOfTheTreeMakesItTheDestination) {
    HWND dialog = Open(kDropCopy, "");
    HWND tree = WinWindowFromID(dialog, kDestinationTree);
    FileRecord* other = FindRecord(tree, "other");
    ASSERT_NE(other, nullptr);
    NOTIFYRECORDENTER enter{tree, 0, &other->core};
    Send(dialog, WM_CONTROL, MPFROM2SHORT(kDestinationTree, CN_ENTER), MPFROMP(&enter));
    EXPECT_EQ(Field(dialog, kDestinationTarget), "C:\\other");
    Finish(dialog, kDestinationOk);
    EXPECT_STREQ(request_.targetPath, "C:\\other");
}

TEST_F(ChooseDestinationTest, ADropForAnotherCopyKeepsItsRefreshThroughTheChoice) {
    HWND dialog = Open(kDropCopy | kDropRendered, "\\work");
    Finish(dialog, kDestinationOk);
    EXPECT_EQ(request_.flags, kDropCopy | kDropRendered);
}

TEST_F(ChooseDestinationTest, TheHelpButtonNamesTheCheckedOperationsPanel) {
    HWND dialog = Open(kDropCopy, "");
    struct {
        ULONG radio;
        USHORT panel;
    } const kPanels[] = {{kDestinationCopy, 2110},
                         {kDestinationAppend, 2115},
                         {kDestinationMove, 2120},
                         {kDestinationZip, 2530},
                         {kDestinationUnzip, 2540}};
    for (const auto& each : kPanels) {
        Press(dialog, each.radio);
        hlp::ClearRecordedHelpRequests();
        Press(dialog, kDestinationHelp);
        std::vector<hlp::HelpRequest> requests = hlp::RecordedHelpRequests(State().helpInstance);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].panel, each.panel);
    }
    Finish(dialog, kDestinationCancel);
}

}  // namespace
