// Digit grouping, the three texts of the title and status lines, and the
// status lines as frame controls under the client.
#include <gtest/gtest.h>

#include <os2.h>

#include <limits>
#include <string>

#include "panels/group_digits.h"
#include "panels/status_lines.h"
#include "panels/status_texts.h"
#include "pm_test_window.h"
#include "state/app_state.h"
#include "temp_drives.h"
#include "window_geometry.h"

namespace {

using testsupport::ColourOf;
using testsupport::FontOf;
using testsupport::Placement;
using testsupport::PlacementOf;
using testsupport::TextOf;

TEST(GroupDigitsTest, CommaEveryThreeDigitsOverTheWholeRange) {
    const struct {
        ULONGLONG value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {4294967295ULL, "4,294,967,295"},
        {4294967296ULL, "4,294,967,296"},
        {std::numeric_limits<ULONGLONG>::max(), "18,446,744,073,709,551,615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupDigits(c.value), c.expected) << c.value;
}

TEST(StatusTextTest, SourceDriveShowsTheRootAndItsFreeSpace) {
    EXPECT_EQ(SourceDriveText(3, 123456789), "C:\\  123,456,789 bytes free");
    EXPECT_EQ(SourceDriveText(1, 1000), "A:\\  1,000 bytes free");
    EXPECT_EQ(SourceDriveText(4, 100), "D:\\  100 bytes free");
    EXPECT_EQ(SourceDriveText(3, 5ULL << 32), "C:\\  21,474,836,480 bytes free");
    EXPECT_EQ(SourceDriveText(3, std::nullopt), "C:\\");
}

TEST(StatusTextTest, DestinationPathsOver40CharactersAreShortened) {
    const std::string forty = "D:\\" + std::string(37, 'a');
    const std::string fortyOne = "D:\\" + std::string(4, 'b') + std::string(34, 'c');
    EXPECT_EQ(DestinationText("D:\\WORK", 1234567), "Destination: D:\\WORK 1,234,567 bytes free");
    EXPECT_EQ(DestinationText(forty, 0), "Destination: " + forty + " 0 bytes free");
    EXPECT_EQ(DestinationText(fortyOne, 0),
              "Destination: D:\\..." + std::string(34, 'c') + " 0 bytes free");
    EXPECT_EQ(DestinationText("D:\\", std::nullopt), "Destination: D:\\");
}

TEST(StatusTextTest, SelectionHasTwoForms) {
    // 1 subdirectory, "..", 3 files of 100 bytes.
    EXPECT_EQ(SelectionText(0, 0, 5, 300), "Source: 5 File(s) using 300 bytes ");
    EXPECT_EQ(SelectionText(0, 999, 5, 300), "Source: 5 File(s) using 300 bytes ");
    EXPECT_EQ(SelectionText(2, 200, 5, 300),
              "Source: 2 of 5 Files selected using 200 of 300 bytes");
    EXPECT_EQ(SelectionText(2, 0, 5, 300), "Source: 2 of 5 Files selected using 0 of 300 bytes");
    EXPECT_EQ(SelectionText(70000, 6ULL << 30, 70001, 7ULL << 30),
              "Source: 70000 of 70001 Files selected using 6,442,450,944 of 7,516,192,768 bytes");
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A 300 x 200 frame with a client, as the main window has.
class StatusLinesTest : public testing::Test {
  protected:
    StatusLinesTest() {
        WinRegisterClass(thread_.hab(), "StatusLinesTest", ClientProc, CS_SIZEREDRAW, 8);
        ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "StatusLinesTest", "Status", 0,
                                    NULLHANDLE, 1000, &client_);
        WinSetWindowPos(frame_, NULLHANDLE, 0, 0, 300, 200, SWP_SIZE);
    }
    ~StatusLinesTest() override { WinDestroyWindow(frame_); }

    // A size change makes the frame format its controls again.
    void Resize(LONG cx, LONG cy) { WinSetWindowPos(frame_, NULLHANDLE, 0, 0, cx, cy, SWP_SIZE); }

    testsupport::PmTestThread thread_;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
};

TEST_F(StatusLinesTest, TwoLinesOf17PixelsUnderTheClient) {
    PFNWP frameProc = reinterpret_cast<PFNWP>(WinQueryWindowPtr(frame_, QWP_PFNWP));
    ULONG controls = LONGFROMMR(WinSendMsg(frame_, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr));
    {
        StatusLines lines(frame_, client_, StatusLineCount::kTwo);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(frame_, WM_QUERYFRAMECTLCOUNT, nullptr, nullptr)),
                  controls + 2);
        Resize(320, 200);

        EXPECT_EQ(PlacementOf(lines.Line1Window()), (Placement{0, 0, 320, 17}));
        EXPECT_EQ(PlacementOf(lines.Line2Window()), (Placement{0, 17, 320, 17}));
        EXPECT_EQ(PlacementOf(client_), (Placement{0, 34, 320, 166}));
        EXPECT_EQ(WinWindowFromID(frame_, 598), lines.Line1Window());
        EXPECT_EQ(WinWindowFromID(frame_, 599), lines.Line2Window());
        EXPECT_EQ(WinQueryWindow(lines.Line1Window(), QW_OWNER), client_);
        EXPECT_NE(WinQueryWindowULong(lines.Line2Window(), QWL_STYLE) & WS_VISIBLE, 0u);
    }
    EXPECT_EQ(reinterpret_cast<PFNWP>(WinQueryWindowPtr(frame_, QWP_PFNWP)), frameProc);
    EXPECT_EQ(WinWindowFromID(frame_, 598), NULLHANDLE);
    EXPECT_EQ(WinWindowFromID(frame_, 599), NULLHANDLE);
}

TEST_F(StatusLinesTest, OneLineLeavesTheClient17PixelsLower) {
    StatusLines lines(frame_, client_, StatusLineCount::kOne);
    Resize(300, 210);

    EXPECT_EQ(lines.Line2Window(), NULLHANDLE);
    EXPECT_EQ(PlacementOf(lines.Line1Window()), (Placement{0, 0, 300, 17}));
    EXPECT_EQ(PlacementOf(client_), (Placement{0, 17, 300, 193}));
}

TEST_F(StatusLinesTest, FirstTextsColoursAndFont) {
    StatusLines lines(frame_, client_, StatusLineCount::kTwo);

    EXPECT_EQ(TextOf(lines.Line1Window()), " yy ");
    EXPECT_EQ(TextOf(lines.Line2Window()), " xx ");
    EXPECT_EQ(ColourOf(lines.Line1Window(), PP_BACKGROUNDCOLOR), 0xDCDCDCu);
    EXPECT_EQ(ColourOf(lines.Line1Window(), PP_FOREGROUNDCOLOR), 0x040444u);
    EXPECT_EQ(ColourOf(lines.Line2Window(), PP_BACKGROUNDCOLOR), 0x8CBCDCu);
    EXPECT_EQ(ColourOf(lines.Line2Window(), PP_FOREGROUNDCOLOR), 0x040418u);
    for (HWND line : {lines.Line1Window(), lines.Line2Window()}) {
        EXPECT_EQ(FontOf(line), "5.System VIO");
    }
}

TEST_F(StatusLinesTest, BuildersWriteTheLinesAndKeepTheDestination) {
    testsupport::TempDrives drives({{'C', ""}, {'D', ""}});
    StatusLines lines(frame_, client_, StatusLineCount::kTwo);
    AppState state;
    state.statusLines = &lines;

    ShowDestination(state, 4, "D:\\");
    ShowSelection(state, 0, 0);

    std::optional<ULONGLONG> free = DriveFreeSpace(4);
    ASSERT_TRUE(free.has_value());
    EXPECT_FALSE(DriveFreeSpace(26).has_value());
    EXPECT_EQ(TextOf(lines.Line1Window()), DestinationText("D:\\", free));
    EXPECT_EQ(state.destinationDrive, 4u);
    EXPECT_EQ(state.destinationPath, "D:\\");
    EXPECT_EQ(TextOf(lines.Line2Window()), "Source: 0 File(s) using 0 bytes ");
    EXPECT_EQ(state.lastSourceLine.Load(), "Source: 0 File(s) using 0 bytes ");
}

}  // namespace
