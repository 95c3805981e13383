// Menus on a real X server: the program opens a drop-down and its cascade with
// real pointer input and chooses an item, then finds menu mode ended when
// another frame gets the X input focus. Skipped without Xvfb or xdotool.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "xvfb_server.h"

namespace {

constexpr std::chrono::milliseconds kProgramLimit{60000};

TEST(MenuOnXServer, DropDownAndCascadeStayOpenUntilChosenAndOtherWindowEndsMenuMode) {
    if (!testsupport::XvfbServer::Installed() || access("/usr/bin/xdotool", X_OK) != 0) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
    }
    testsupport::XvfbServer server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    std::filesystem::path runtime =
        std::filesystem::path(MENU_XVFB_ARTEFACT_DIR) / "menu-xvfb-runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    int status = testsupport::RunProgram(
        {MENU_XVFB_PROGRAM},
        {server.DisplayVariable(), "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtime.string()},
        kProgramLimit);
    EXPECT_EQ(status, 0) << "the program's steps are numbered in menu_xvfb_program.cpp";
}

}  // namespace
