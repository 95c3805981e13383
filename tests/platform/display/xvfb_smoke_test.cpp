// Runs the smoke program on a private Xvfb server: a real X display, host
// windows with decorations, a click through host input, a resize from the
// host's side after which the screen must show what PM painted, and a
// screenshot kept in the build directory. Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "xvfb_server.h"

namespace {

constexpr std::chrono::milliseconds kProgramLimit{60000};

TEST(XvfbSmoke, FrameMenuStaticAndButtonWorkOnARealXServer) {
    if (!testsupport::XvfbServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    }
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    std::filesystem::path shot = std::filesystem::path(SMOKE_ARTEFACT_DIR) / "xvfb_smoke.png";
    std::filesystem::remove(shot);
    std::string runtime = (std::filesystem::path(SMOKE_ARTEFACT_DIR) / "smoke-runtime").string();
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    int exitCode = testsupport::RunProgram(
        {SMOKE_PROGRAM, shot.string()},
        {server.DisplayVariable(), "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtime},
        kProgramLimit);
    EXPECT_EQ(exitCode, 0) << "2: stalled, 3: no host window to click, 4: no screenshot, "
                              "5: after the host's resize the screen differs from what PM painted";
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0, 1000u);
}

TEST(ProgramEntry, WithoutADisplayItSaysSoInOneLineAndFails) {
    std::filesystem::path output = std::filesystem::path(SMOKE_ARTEFACT_DIR) / "no_display.txt";
    // An empty value counts as unset, so the inherited environment cannot help.
    int exitCode = testsupport::RunProgram({SMOKE_PROGRAM},
                                           {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
                                           kProgramLimit, output.string());
    EXPECT_EQ(exitCode, 1);
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot open the display"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
