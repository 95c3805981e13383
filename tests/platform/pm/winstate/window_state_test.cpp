// WinStoreWindowPos / WinRestoreWindowPos on real windows: position, size and
// the presentation parameters a user dropped on the window.
#include "prf/saved_window_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <os2.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class WindowStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("USER_INI", (temp_.path() / "os2.ini").c_str(), 1);
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "WindowStateTest", WinDefWindowProc, 0, 0);
        parent_ = WinCreateWindow(HWND_DESKTOP, "WindowStateTest", "", WS_VISIBLE, 0, 0, 800, 600,
                                  NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    }
    void TearDown() override {
        WinDestroyWindow(parent_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        unsetenv("USER_INI");
    }

    HWND Child(LONG x, LONG y, LONG cx, LONG cy) {
        return WinCreateWindow(parent_, "WindowStateTest", "", WS_VISIBLE, x, y, cx, cy, parent_,
                               HWND_TOP, 2, nullptr, nullptr);
    }

    static std::string Font(HWND hwnd) {
        char font[64] = {};
        ULONG found = 0;
        WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT);
        return font;
    }

    testsupport::TempDir temp_;
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND parent_ = NULLHANDLE;
};

TEST_F(WindowStateTest, RoundTripWithPresentationParameters) {
    HWND stored = Child(10, 20, 300, 200);
    const char font[] = "10.Helv";
    WinSetPresParam(stored, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    ULONG colour = 0x00FF8000;
    WinSetPresParam(stored, PP_BACKGROUNDCOLOR, sizeof colour, &colour);
    ASSERT_TRUE(WinStoreWindowPos("Brevanto", "Files", stored));

    HWND restored = Child(0, 0, 50, 50);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Files", restored));
    SWP swp{};
    WinQueryWindowPos(restored, &swp);
    EXPECT_EQ(swp.x, 10);
    EXPECT_EQ(swp.y, 20);
    EXPECT_EQ(swp.cx, 300);
    EXPECT_EQ(swp.cy, 200);
    EXPECT_EQ(Font(restored), "10.Helv");
    ULONG restoredColour = 0;
    ULONG found = 0;
    EXPECT_EQ(WinQueryPresParam(restored, PP_BACKGROUNDCOLOR, 0, &found, sizeof restoredColour,
                                &restoredColour, QPF_NOINHERIT),
              sizeof restoredColour);
    EXPECT_EQ(restoredColour, colour);

    // A parameter the window only inherits is not its own and is not stored.
    HWND plain = Child(1, 2, 3, 4);
    WinSetPresParam(parent_, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    ASSERT_TRUE(WinStoreWindowPos("Brevanto", "Plain", plain));
    WinRemovePresParam(parent_, PP_FONTNAMESIZE);
    HWND other = Child(0, 0, 5, 5);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Plain", other));
    EXPECT_EQ(Font(other), "");
}

TEST_F(WindowStateTest, MinimizedAndMaximizedStatesComeBack) {
    HWND maximized = Child(10, 10, 200, 100);
    WinSetWindowPos(maximized, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
    ASSERT_TRUE(WinStoreWindowPos("Brevanto", "Max", maximized));
    HWND minimized = Child(10, 10, 200, 100);
    WinSetWindowPos(minimized, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
    ASSERT_TRUE(WinStoreWindowPos("Brevanto", "Min", minimized));

    HWND restored = Child(0, 0, 10, 10);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Max", restored));
    EXPECT_TRUE(WinQueryWindowULong(restored, QWL_STYLE) & WS_MAXIMIZED);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Min", restored));
    ULONG style = WinQueryWindowULong(restored, QWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZED);
    EXPECT_FALSE(style & WS_MAXIMIZED);

    // A window stored hidden is not shown or hidden by the restore: the
    // program shows it when it is ready.
    HWND hidden = Child(1, 1, 20, 20);
    WinShowWindow(hidden, FALSE);
    ASSERT_TRUE(WinStoreWindowPos("Brevanto", "Hidden", hidden));
    HWND shown = Child(0, 0, 10, 10);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Hidden", shown));
    EXPECT_TRUE(WinIsWindowVisible(shown));
}

// A frame stored off the screen or larger than it (another screen, a damaged
// profile) comes back whole on the screen; a child keeps its stored place.
TEST_F(WindowStateTest, RestoredFramesAreClampedToTheScreen) {
    const LONG width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    struct Case {
        const char* what;
        os2prf::WindowRect stored;
        os2prf::WindowRect restored;
    };
    const Case cases[] = {
        {"far below and left", {-3000, -3000, 400, 300}, {0, 0, 400, 300}},
        {"far above and right", {50000, 60000, 400, 300}, {width - 400, height - 300, 400, 300}},
        {"huge", {10, 10, 100000, 100000}, {0, 0, width, height}},
        {"partly off", {width - 100, 20, 400, 300}, {width - 400, 20, 400, 300}},
        {"inside", {30, 40, 400, 300}, {30, 40, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os2prf::SavedWindowState state;
        state.position = state.restorePosition = c.stored;
        ASSERT_TRUE(os2prf::StoreSavedWindowState("Brevanto", "Position", state));
        HWND frame = WinCreateWindow(HWND_DESKTOP, "WindowStateTest", "", 0, 0, 0, 100, 100,
                                     NULLHANDLE, HWND_TOP, 3, nullptr, nullptr);
        ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Position", frame));
        SWP swp{};
        WinQueryWindowPos(frame, &swp);
        EXPECT_EQ((os2prf::WindowRect{swp.x, swp.y, swp.cx, swp.cy}), c.restored);
        WinDestroyWindow(frame);
    }

    os2prf::SavedWindowState child;
    child.position = child.restorePosition = {-3000, -3000, 100000, 100000};
    ASSERT_TRUE(os2prf::StoreSavedWindowState("Brevanto", "Files", child));
    HWND pane = Child(0, 0, 10, 10);
    ASSERT_TRUE(WinRestoreWindowPos("Brevanto", "Files", pane));
    SWP swp{};
    WinQueryWindowPos(pane, &swp);
    EXPECT_EQ(swp.x, -3000);
    EXPECT_EQ(swp.cx, 100000);
}

TEST_F(WindowStateTest, NothingStoredOrNoWindow) {
    HWND window = Child(5, 6, 70, 80);
    EXPECT_FALSE(WinRestoreWindowPos("Brevanto", "Missing", window));
    SWP swp{};
    WinQueryWindowPos(window, &swp);
    EXPECT_EQ(swp.cx, 70);
    EXPECT_FALSE(WinStoreWindowPos("Brevanto", "Gone", 0xBAD));
    EXPECT_FALSE(WinRestoreWindowPos("Brevanto", "Files", 0xBAD));
}

}  // namespace
