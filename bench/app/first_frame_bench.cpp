// The whole program started in-process on the offscreen display, with a
// source directory of 100,000 files and with an empty one: the time from the
// start until the main window (title, bars, panes, status lines) is painted,
// and until the file list is filled. "ls -l" of the same directory is timed
// in the same run. The target: the first frame within 150 ms, whatever the
// source holds (a ratio large/empty near 1).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <os2.h>

#include "app/startup.h"
#include "display/program_entry.h"
#include "dos/drive_map.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"
#include "state/app_state.h"
#include "support/bench_tools.h"
#include "support/running_program.h"

namespace {

constexpr int kFileCount = 100000;
constexpr int kRounds = 3;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct Place {
    std::filesystem::path root;
    std::filesystem::path startDirectory() const { return root / "c" / "start"; }
};

Place MakePlace() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bv-first-frame-XXXXXX").string();
    Place place{mkdtemp(pattern.data())};
    for (const char* directory : {"c/start", "c/EMPTY", "c/FILES", "d", "config", "runtime"})
        std::filesystem::create_directories(place.root / directory);
    chmod((place.root / "runtime").c_str(), 0700);
    for (int i = 0; i < kFileCount; ++i) {
        std::string name =
            (place.root / "c/FILES" / ("FILE" + std::to_string(i) + ".DAT")).string();
        int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            close(fd);
    }
    setenv("BREVANTO_DRIVES",
           ("C=" + (place.root / "c").string() + ";D=" + (place.root / "d").string()).c_str(), 1);
    setenv("USER_INI", (place.root / "os2.ini").c_str(), 1);
    setenv("HOME", place.root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (place.root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (place.root / "runtime").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", (place.root / "d").c_str(), 1);
    setenv("BREVANTO_NO_TERMINAL", "1", 1);
    std::filesystem::current_path(place.startDirectory());
    dos::ReloadDriveMap();
    return place;
}

void SetSource(const char* source) {
    HINI hini = PrfOpenProfile(NULLHANDLE, "C:\\start\\Brevanto.ini");
    PrfWriteProfileString(hini, "Brevanto.exe", "DSource", source);
    PrfCloseProfile(hini);
}

struct StartTimes {
    double firstFrame;
    double listFilled;
};

// One start of the program on a thread of its own, watched from here, then
// closed as Alt+F4 does.
StartTimes StartOnce() {
    static std::vector<std::unique_ptr<AppState>> states;  // the program keeps its state to the end
    AppState& state = *states.emplace_back(std::make_unique<AppState>());
    char name[] = "brevanto";
    char* argv[] = {name, nullptr};
    Clock::time_point start = Clock::now();
    std::thread program([&] { RunBrevanto(state, 1, argv); });
    auto windowsMade = [&] { return state.readyFlags.AllSet(kReadyTreeFilled); };
    while (!windowsMade() || pm::testhooks::AwaitsPaint(state.frame))
        std::this_thread::yield();
    StartTimes times{Milliseconds(Clock::now() - start), 0};
    while (state.objectWindow.Load() == NULLHANDLE || !state.readyFlags.AllSet(kReadyFileListIdle))
        std::this_thread::yield();
    times.listFilled = Milliseconds(Clock::now() - start);
    pm::testhooks::WaitForIdle();
    bench::CloseProgram(state, program);
    return times;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Place place;

int Bench(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    // No help library lies in the start directory: its box is answered.
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    struct Source {
        const char* label;
        const char* path;
        std::vector<double> firstFrames, fills;
    };
    Source sources[] = {{"empty", "C:\\EMPTY", {}, {}}, {"100,000 files", "C:\\FILES", {}, {}}};
    for (int round = 0; round < kRounds; ++round) {
        for (Source& source : sources) {
            SetSource(source.path);
            StartTimes times = StartOnce();
            source.firstFrames.push_back(times.firstFrame);
            source.fills.push_back(times.listFilled);
        }
    }
    double ls = bench::Seconds([&] {
                    bench::Run({"ls", "-l", (place.root / "c/FILES").string()});
                }) *
                1000;
    for (const Source& source : sources) {
        std::printf("%-14s first frame %7.1f ms, list filled %7.1f ms (median of %d)\n",
                    source.label, Median(source.firstFrames), Median(source.fills), kRounds);
    }
    double empty = Median(sources[0].firstFrames);
    double large = Median(sources[1].firstFrames);
    std::printf("ls -l of the 100,000 files: %.1f ms\n", ls);
    std::printf("first frame, 100,000 files / empty: %.2f (target: about 1, at most 150 ms)\n",
                large / empty);
    std::printf("first frame, 100,000 files / ls -l: %.2f\n", large / ls);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(place.root);
    return large <= 150.0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    place = MakePlace();
    return display::PmRunProgram(argc, argv, Bench);
}
