// What a second start gives back of the first: the frame's place, the six
// saved window states, the title fonts and colours, and the stored view and
// source, each through the real start-up and close.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "panels/settings_effects_impl.h"
#include "panels/window_parts.h"

namespace {

class StartupRestoreTest : public testsupport::AppTest {
  protected:
    // The six windows whose states the close stores, by their keys.
    std::vector<std::pair<const char*, HWND>> SavedWindows() {
        AppState& state = State();
        return {
            {"Directories", state.treeContainer},       {"Files", state.fileContainer},
            {"StatusBar1", StatusLineWindow(state, 1)}, {"StatusBar2", StatusLineWindow(state, 2)},
            {"Toolbar", state.toolBarWindow},           {"Drivebar", state.driveBarWindow}};
    }

    static void SetBackground(HWND window, ULONG rgb) {
        BYTE bgr[3] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                       static_cast<BYTE>(rgb >> 16)};
        WinSetPresParam(window, PP_BACKGROUNDCOLOR, sizeof bgr, bgr);
    }
    static ULONG Background(HWND window) {
        BYTE bgr[3] = {};
        ULONG found = 0;
        if (WinQueryPresParam(window, PP_BACKGROUNDCOLOR, 0, &found, sizeof bgr, bgr,
                              QPF_NOINHERIT) == 0)
            return 0xFFFFFFFF;
        return (ULONG{bgr[2]} << 16) | (ULONG{bgr[1]} << 8) | bgr[0];
    }
    static std::string Font(HWND window) {
        char font[50] = {};
        ULONG found = 0;
        WinQueryPresParam(window, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT);
        return font;
    }
    SWP FramePlace() {
        SWP swp{};
        WinQueryWindowPos(State().frame, &swp);
        return swp;
    }
};

TEST_F(StartupRestoreTest, ASecondStartRestoresTheFrameAndTheSixWindowStates) {
    Start();
    WinSetWindowPos(State().frame, NULLHANDLE, 40, 60, 720, 520, SWP_MOVE | SWP_SIZE);
    Idle();
    SWP placed = FramePlace();
    ULONG colour = 0x102030;
    for (auto& [key, window] : SavedWindows())
        SetBackground(window, colour += 0x010101);
    EXPECT_EQ(Close(), 0);

    Start();
    SWP restored = FramePlace();
    EXPECT_EQ(restored.x, placed.x);
    EXPECT_EQ(restored.y, placed.y);
    EXPECT_EQ(restored.cx, placed.cx);
    EXPECT_EQ(restored.cy, placed.cy);
    colour = 0x102030;
    for (auto& [key, window] : SavedWindows())
        EXPECT_EQ(Background(window), colour += 0x010101) << key;
}

// The title settings of the profile count only once "StatusBar2" has been
// stored: the first start keeps the default colours and fonts.
TEST_F(StartupRestoreTest, TitleFontsAndColoursComeBackWithARestoredStatusLine) {
    auto putTitleSettings = [this] {
        PutProfileString("Treetitlefont", "12.System VIO");
        PutProfileString("Filestitlefont", "9.WarpSans");
        PutProfileNumber("Activetitlecolor", 0x112233);
        PutProfileNumber("Passivetitlecolor", 0x445566);
    };
    putTitleSettings();
    Start();
    EXPECT_EQ(Background(State().fileTitle), 0x8CBCDCu);
    EXPECT_EQ(Background(State().treeTitle), 0xDCDCDCu);
    EXPECT_NE(Font(State().treeTitle), "12.System VIO");
    EXPECT_EQ(Close(), 0);

    putTitleSettings();
    Start();
    EXPECT_EQ(Background(State().fileTitle), 0x112233u);
    EXPECT_EQ(Background(State().treeTitle), 0x445566u);
    EXPECT_EQ(Font(State().treeTitle), "12.System VIO");
    EXPECT_EQ(Font(State().fileTitle), "9.WarpSans");
}

// A stored view with none of the five view bits leaves the list in its plain
// first view and the menu template's marks, and is saved back unchanged.
TEST_F(StartupRestoreTest, ViewsWithoutAKnownBitKeepTheTemplatesMarks) {
    MakeFile("c/shown.txt");
    for (ULONG view : {0u, 32u}) {
        SCOPED_TRACE(view);
        PutProfileNumber("View", view);
        Start();
        EXPECT_EQ(State().settings.view, view);
        EXPECT_TRUE(MenuItemChecked(State().menu, 4201));
        EXPECT_TRUE(MenuItemChecked(State().menu, 4202));
        for (USHORT item : {4203, 4204, 4205})
            EXPECT_FALSE(MenuItemChecked(State().menu, item)) << item;
        EXPECT_NE(FindRecord(State().fileContainer, "shown.txt"), nullptr);
        EXPECT_EQ(Close(), 0);
        EXPECT_EQ(ProfileNumber("View"), view);
    }
}

TEST_F(StartupRestoreTest, AStoredSourceWithoutADriveIsOnTheStartDrive) {
    MakeFile("c/work/inside.txt");
    MakeFile("d/work/other.txt");
    PutProfileString("DSource", "\\WORK");
    Start();
    AppState& state = State();
    EXPECT_EQ(state.sourceDrive, 3u);
    EXPECT_EQ(Text(state.fileTitle), "\\WORK");
    EXPECT_NE(FindRecord(state.fileContainer, "inside.txt"), nullptr);
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileString("DSource"), "\\WORK");
}

}  // namespace
