// The "ERROR!" box: what ShowError shows for each code, and that other codes
// show nothing.
#include <gtest/gtest.h>

#include "fileops/error_text.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace {

class ShowErrorTest : public ::testing::Test {
  protected:
    ShowErrorTest() {
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "ShowErrorOwner", WinDefWindowProc, 0, 0);
        owner_ = WinCreateWindow(HWND_DESKTOP, "ShowErrorOwner", "", WS_VISIBLE, 0, 0, 300, 200,
                                 NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    }
    ~ShowErrorTest() override {
        pm::AnswerUnexpectedMessageBoxes(std::nullopt);
        pm::ResetMessageBoxHooks();
        WinDestroyWindow(owner_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
    }

    HAB hab_;
    HMQ hmq_;
    HWND owner_;
};

TEST_F(ShowErrorTest, EveryCodeOfTheTableShowsItsTextInTheErrorBox) {
    const ULONG codes[] = {2,  3,  5,  15,  17,  19,  26,  27,  28,  29,  30,   31,
                           32, 36, 87, 108, 112, 123, 206, 267, 282, 283, 70000};
    for (ULONG code : codes)
        ShowError(owner_, code);
    std::vector<pm::MessageBoxRecord> shown = pm::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), std::size(codes));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].title, "ERROR!");
        EXPECT_EQ(shown[i].text, ErrorText(codes[i])) << codes[i];
        EXPECT_EQ(shown[i].style & 0x000F, MB_CANCEL) << "one Cancel button";
        EXPECT_EQ(shown[i].style & 0x00F0, MB_ERROR) << "the error icon";
        EXPECT_EQ(shown[i].id, 508u);
        EXPECT_EQ(shown[i].owner, owner_);
    }
    EXPECT_EQ(shown[0].text, "File not Found!");
    EXPECT_EQ(shown.back().text, "No Files Selected!");
}

TEST_F(ShowErrorTest, CodesOutsideTheTableShowNothing) {
    for (ULONG code : {0u, 18u, 21u, 112000u})
        ShowError(owner_, code);
    EXPECT_TRUE(pm::ShownMessageBoxes().empty());
}

}  // namespace
