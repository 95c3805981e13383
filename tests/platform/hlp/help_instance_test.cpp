// Help instances as windows: created only when the library is found,
// associated with application windows, and recording what they are asked.
#include "hlp/help_tables.h"
#include "hlp/help_test_hooks.h"

#include "dos/current_dirs.h"
#include "dos/drive_map.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hlp {
namespace {

constexpr USHORT kKeysPanel = 1200;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_QUERY_KEYS_HELP) {
        return MRFROMSHORT(kKeysPanel);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HelpInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("BREVANTO_DRIVES", ("C=" + temp_.path().string()).c_str(), 1);
        unsetenv("HELP");
        dos::ReloadDriveMap();
        dos::SetCurrentDrive('C');
        dos::SetCurrentDirectoryOf('C', "");
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "HelpTestClient", ClientProc, 0, 0);
        frame_ = WinCreateWindow(HWND_DESKTOP, "HelpTestClient", "", 0, 0, 0, 100, 100, NULLHANDLE,
                                 HWND_TOP, 1000, nullptr, nullptr);
        client_ = WinCreateWindow(frame_, "HelpTestClient", "", 0, 0, 0, 100, 100, frame_, HWND_TOP,
                                  FID_CLIENT, nullptr, nullptr);
        RegisterHelpSubtableResource(NULLHANDLE, 100, {{4011, 2115}});
        RegisterHelpTableResource(NULLHANDLE, 250, {{1000, 100, 1000}});
        ClearRecordedHelpRequests();
    }
    void TearDown() override {
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        unsetenv("BREVANTO_DRIVES");
        dos::ReloadDriveMap();
        dos::ResetCurrentDirectories();
    }

    HELPINIT Init() {
        HELPINIT init{};
        init.cb = sizeof init;
        init.phtHelpTable = HELPTABLE_RESOURCE(250);
        init.pszHelpWindowTitle = title_;
        init.pszHelpLibraryName = library_;
        return init;
    }

    testsupport::TempDir temp_;
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    char title_[16] = "Brevanto Help";
    char library_[16] = "Brevanto.hlp";
};

TEST_F(HelpInstanceTest, FailsWithoutTheLibrary) {
    HELPINIT init = Init();
    EXPECT_EQ(WinCreateHelpInstance(hab_, &init), NULLHANDLE);
    EXPECT_EQ(init.ulReturnCode, HMERR_OPEN_LIB_FILE);

    // A missing help table is no reason to fail: the instance shows no panels.
    temp_.WriteFile("BREVANTO.HLP", "help");
    init.phtHelpTable = HELPTABLE_RESOURCE(251);
    HWND help = WinCreateHelpInstance(hab_, &init);
    ASSERT_NE(help, NULLHANDLE);
    EXPECT_EQ(init.ulReturnCode, HMERR_HELPTABLE_UNDEFINE);
    WinAssociateHelpInstance(help, client_);
    WinSendMsg(help, HM_EXT_HELP, MPVOID, MPVOID);
    EXPECT_EQ(RecordedHelpRequests(help).at(0).panel, 0);
    WinDestroyHelpInstance(help);
}

TEST_F(HelpInstanceTest, RecordsWhatItWouldShow) {
    temp_.WriteFile("Brevanto.hlp", "help");
    HELPINIT init = Init();
    HWND help = WinCreateHelpInstance(hab_, &init);
    ASSERT_NE(help, NULLHANDLE);
    EXPECT_EQ(init.ulReturnCode, HMERR_NO_ERROR);
    EXPECT_EQ(QueryHelpInstanceInfo(help)->windowTitle, "Brevanto Help");

    EXPECT_FALSE(WinAssociateHelpInstance(help, 0xDEAD));
    EXPECT_TRUE(WinAssociateHelpInstance(help, client_));
    EXPECT_EQ(WinQueryHelpInstance(client_), help);
    EXPECT_EQ(WinQueryHelpInstance(frame_), NULLHANDLE);

    WinSendMsg(help, HM_EXT_HELP, MPVOID, MPVOID);
    WinSendMsg(help, HM_KEYS_HELP, MPVOID, MPVOID);
    WinSendMsg(help, HM_DISPLAY_HELP, MPFROMSHORT(2115), MPFROMSHORT(HM_RESOURCEID));
    WinSendMsg(help, HM_DISPLAY_HELP, MPVOID, MPVOID);
    WinSendMsg(help, HM_HELP_INDEX, MPVOID, MPVOID);

    std::vector<HelpRequest> requests = RecordedHelpRequests(help);
    ASSERT_EQ(requests.size(), 5u);
    struct Expected {
        ULONG msg;
        USHORT panel;
    } expected[] = {{HM_EXT_HELP, 1000},
                    {HM_KEYS_HELP, kKeysPanel},
                    {HM_DISPLAY_HELP, 2115},
                    {HM_DISPLAY_HELP, 0},
                    {HM_HELP_INDEX, 0}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].msg, expected[i].msg) << i;
        EXPECT_EQ(requests[i].panel, expected[i].panel) << i;
        EXPECT_EQ(requests[i].window, client_) << i;
    }

    EXPECT_TRUE(WinDestroyHelpInstance(help));
    EXPECT_EQ(WinQueryHelpInstance(client_), NULLHANDLE);
    EXPECT_FALSE(WinDestroyHelpInstance(help));
}

}  // namespace
}  // namespace hlp
