// Drags made with the mouse (xdotool, button 3 is PM's button 2) on a private
// X server: within one copy of the drag probe, from one copy onto another
// with the DM_RENDER round trip back, and out of a copy into another desktop
// program that takes text/uri-list. Each step waits for the report line it
// needs; a move is repeated until the target has seen the pointer, since the
// host drag only starts after the program has asked for it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "probe_process.h"
#include "xvfb_server.h"

namespace {

using drgtest::ProbeProcess;
using drgtest::Words;
using namespace std::chrono_literals;

constexpr auto kStepLimit = 20s;
constexpr auto kRetryWait = 300ms;
constexpr int kMoveAttempts = 20;

struct Point {
    int x;
    int y;
};

class MouseDrag : public testing::Test {
  protected:
    void SetUp() override {
        if (!testsupport::XvfbServer::Installed() || !std::filesystem::exists("/usr/bin/xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
        }
        server_ = std::make_unique<testsupport::XvfbServer>();
        ASSERT_TRUE(server_->Running());
        drives_ =
            std::filesystem::temp_directory_path() / ("bv-drag-drives-" + std::to_string(getpid()));
        std::filesystem::create_directories(drives_ / "DIR");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(drives_, ignored);
    }
    std::vector<std::string> Env() const {
        return {server_->DisplayVariable(), "QT_QPA_PLATFORM=xcb",
                "BREVANTO_DRIVES=C=" + drives_.string()};
    }
    bool Xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "/usr/bin/xdotool");
        return testsupport::RunProgram(args, {server_->DisplayVariable()}, 10s) == 0;
    }
    // Source and target pane centres from the probe's ready line.
    static std::pair<Point, Point> Panes(ProbeProcess& probe) {
        std::optional<std::string> ready = probe.WaitForLine("ready", kStepLimit);
        EXPECT_TRUE(ready) << "the probe did not come up";
        if (!ready) {
            return {};
        }
        std::vector<std::string> w = Words(*ready);
        return {{std::stoi(w[1]), std::stoi(w[2])}, {std::stoi(w[3]), std::stoi(w[4])}};
    }
    // Presses button 3 on `from` and moves it until the source has begun.
    bool BeginDrag(ProbeProcess& source, Point from) {
        Xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y)});
        Xdotool({"mousedown", "3"});
        for (int step = 1; step <= 3; ++step) {
            Xdotool({"mousemove", std::to_string(from.x + 8 * step), std::to_string(from.y)});
        }
        return source.WaitForLine("begindrag", kStepLimit).has_value();
    }
    // Moves the pointer to `to` (a little further each time) until the
    // watcher reports `line`.
    bool MoveUntil(ProbeProcess& watcher, Point to, const std::string& line) {
        for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
            Xdotool({"mousemove", std::to_string(to.x + attempt % 5), std::to_string(to.y)});
            if (watcher.WaitForLine(line, kRetryWait)) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<testsupport::XvfbServer> server_;
    std::filesystem::path drives_;
};

std::vector<std::string> Args(const char* title, int x) {
    return {DRAG_PROBE, title, std::to_string(x), "40"};
}

TEST_F(MouseDrag, WithinOneCopyFromItsSourceOntoItsTarget) {
    ProbeProcess probe(Args("One", 40), Env());
    auto [source, target] = Panes(probe);
    ASSERT_TRUE(BeginDrag(probe, source));
    ASSERT_TRUE(MoveUntil(probe, target, "over"));
    Xdotool({"mouseup", "3"});
    std::optional<std::string> drop = probe.WaitForLine("drop", kStepLimit);
    ASSERT_TRUE(drop);
    EXPECT_EQ(*drop, "drop C:\\DIR\\a.txt,b.txt");
    EXPECT_TRUE(probe.WaitForLine("render-request D:\\TARGET\\a.txt", kStepLimit));
    EXPECT_TRUE(probe.WaitForLine("render 1", kStepLimit));
    EXPECT_TRUE(probe.WaitForLine("dragged target", kStepLimit));
}

TEST_F(MouseDrag, EscCancelsTheDragAndTheTargetIsLeft) {
    ProbeProcess probe(Args("Esc", 40), Env());
    auto [source, target] = Panes(probe);
    ASSERT_TRUE(BeginDrag(probe, source));
    ASSERT_TRUE(MoveUntil(probe, target, "over"));
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(probe.WaitForLine("leave", kStepLimit));
    EXPECT_TRUE(probe.WaitForLine("dragged none", kStepLimit));
    Xdotool({"mouseup", "3"});
    for (const std::string& line : probe.Lines()) {
        EXPECT_NE(line.rfind("drop", 0), 0u) << "dropped after Esc";
    }
}

TEST_F(MouseDrag, FromOneCopyOntoAnotherAndTheRenderGoesBack) {
    ProbeProcess first(Args("First", 40), Env());
    ProbeProcess second(Args("Second", 560), Env());
    auto [source, unused] = Panes(first);
    auto [unusedToo, target] = Panes(second);
    ASSERT_TRUE(BeginDrag(first, source));
    ASSERT_TRUE(MoveUntil(second, target, "over"));
    Xdotool({"mouseup", "3"});
    std::optional<std::string> drop = second.WaitForLine("drop", kStepLimit);
    ASSERT_TRUE(drop) << "the other copy took no drop";
    EXPECT_EQ(*drop, "drop C:\\DIR\\a.txt,b.txt");
    std::optional<std::string> request = first.WaitForLine("render-request", kStepLimit);
    ASSERT_TRUE(request) << "the source copy was not asked to render";
    EXPECT_EQ(Words(*request),
              (std::vector<std::string>{"render-request", "D:\\TARGET\\a.txt", "bffe", "a.txt"}));
    EXPECT_TRUE(second.WaitForLine("render 1", kStepLimit));
    for (const std::string& line : second.Lines()) {
        EXPECT_EQ(line.find("unmarked"), std::string::npos) << "the marker did not cross: " << line;
    }
}

// The host deletes a drag that another process has finished with; the next
// drag of the same copy must not delete it again.
TEST_F(MouseDrag, ASecondDragAfterADropInAnotherCopy) {
    ProbeProcess first(Args("First", 40), Env());
    ProbeProcess second(Args("Second", 560), Env());
    auto [source, unused] = Panes(first);
    auto [unusedToo, target] = Panes(second);
    for (int drag = 1; drag <= 2; ++drag) {
        ASSERT_TRUE(BeginDrag(first, source)) << "drag " << drag << " did not begin";
        ASSERT_TRUE(MoveUntil(second, target, "over")) << "drag " << drag;
        Xdotool({"mouseup", "3"});
        ASSERT_TRUE(second.WaitForLine("drop", kStepLimit)) << "drag " << drag;
        ASSERT_TRUE(second.WaitForLine("render 1", kStepLimit)) << "drag " << drag;
        ASSERT_TRUE(first.WaitForLine("dragged", kStepLimit)) << "drag " << drag;
        // Every move over the target reported; the next drag waits for its own.
        while (second.WaitForLine("over", 0ms)) {
        }
    }
    EXPECT_EQ(kill(first.Pid(), 0), 0) << "the source copy ended";
}

TEST_F(MouseDrag, OutOfACopyIntoAnotherProgramAsFileUris) {
    ProbeProcess probe(Args("Out", 40), Env());
    ProbeProcess program({URI_DROP_TARGET, "600", "100"}, Env());
    auto [source, unused] = Panes(probe);
    ASSERT_TRUE(program.WaitForLine("ready", kStepLimit));
    ASSERT_TRUE(BeginDrag(probe, source));
    ASSERT_TRUE(MoveUntil(program, Point{700, 200}, "over"));
    Xdotool({"mouseup", "3"});
    std::optional<std::string> uris = program.WaitForLine("uris", kStepLimit);
    ASSERT_TRUE(uris) << "the other program received nothing";
    const std::string root = "file://" + drives_.string();
    EXPECT_EQ(*uris, "uris " + root + "/DIR/a.txt\\r\\n" + root + "/DIR/b.txt\\r\\n");
}

}  // namespace
