// Loading and saving a big settings profile, as the program does at start-up
// and at close, against the host's own tools reading and copying the same
// file:
//  (a) open, read the program's start-up keys, close   vs "wc -l"
//  (b) open, write the program's keys on close, close  vs "cp"
//  (c) the user profile: seven window states stored    vs "cp"
// Each must stay well under a second for a profile of 400,000 keys (10 MB).
// Usage: bench_prf [--dir DIR] [--keys N]
#include <os2.h>
#include "support/bench_tools.h"

#include "dos/drive_map.h"
#include "prf/saved_window_state.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Run;
using bench::Seconds;

constexpr int kRounds = 3;
constexpr double kTargetSeconds = 0.5;
constexpr int kKeysReadAtStart = 70;
constexpr int kKeysWrittenAtClose = 70;
constexpr const char* kWindowStates[] = {"Position",   "Directories", "Files",   "StatusBar1",
                                         "StatusBar2", "Toolbar",     "Drivebar"};

struct Options {
    std::string dir;
    int keys = 400000;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            o.dir = argv[++i];
        } else if (arg == "--keys" && i + 1 < argc) {
            o.keys = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_prf [--dir DIR] [--keys N]\n");
            std::exit(2);
        }
    }
    return o;
}

// The processor time of this process, which a machine busy with other work
// inflates less than the time on the clock.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Timing {
    double wall = 1e30;
    double cpu = 1e30;
};

Timing Best(const std::function<void(int round)>& work) {
    Timing best;
    for (int round = 0; round < kRounds; ++round) {
        const double cpuBefore = CpuSeconds();
        best.wall = std::min(best.wall, Seconds([&] { work(round); }));
        best.cpu = std::min(best.cpu, CpuSeconds() - cpuBefore);
    }
    return best;
}

// The profile's own text form: one application of many keys.
void MakeProfile(const fs::path& path, const char* application, int keys) {
    std::ofstream out(path);
    out << "[" << application << "]\n";
    for (int i = 0; i < keys; ++i)
        out << "Key" << i << "=value of key number " << i << "\n";
}

std::string KeyName(int i) {
    return "Key" + std::to_string(i * 5701 % 400000);
}

void Report(const char* what, Timing ours, const char* theirsName, Timing theirs) {
    std::printf("%-44s %7.3f s (cpu %.3f s)   %-6s %7.3f s   ratio %6.1f   (target < %.1f s) %s\n",
                what, ours.wall, ours.cpu, theirsName, theirs.wall, ours.wall / theirs.wall,
                kTargetSeconds, ours.wall < kTargetSeconds ? "ok" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);
    fs::path dir = o.dir.empty()
                       ? fs::temp_directory_path() / ("bench_prf." + std::to_string(getpid()))
                       : fs::path(o.dir);
    fs::create_directories(dir / "runtime");
    chmod((dir / "runtime").c_str(), 0700);
    setenv("BREVANTO_DRIVES", ("C=" + dir.string()).c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    fs::current_path(dir);
    dos::ReloadDriveMap();

    // A fresh file per round, so that no round finds the previous one read.
    for (int round = 0; round < kRounds; ++round) {
        MakeProfile(dir / ("Load" + std::to_string(round) + ".ini"), "Brevanto.exe", o.keys);
        MakeProfile(dir / ("Save" + std::to_string(round) + ".ini"), "Brevanto.exe", o.keys);
        MakeProfile(dir / ("os2-" + std::to_string(round) + ".ini"), "Other", o.keys);
    }
    const fs::path sample = dir / "Load0.ini";
    std::printf("profile of %d keys, %.1f MB\n", o.keys,
                static_cast<double>(fs::file_size(sample)) / 1e6);

    Timing load = Best([&](int round) {
        std::string name = "Load" + std::to_string(round) + ".ini";
        HINI hini = PrfOpenProfile(0, name.c_str());
        char buffer[261];
        for (int i = 0; i < kKeysReadAtStart; ++i)
            PrfQueryProfileString(hini, "Brevanto.exe", KeyName(i).c_str(), nullptr, buffer,
                                  sizeof buffer);
        PrfCloseProfile(hini);
    });
    Timing wc = Best([&](int) { Run({"wc", "-l", sample.string()}); });
    Report("(a) open, read 70 keys, close", load, "wc -l", wc);

    Timing save = Best([&](int round) {
        std::string name = "Save" + std::to_string(round) + ".ini";
        HINI hini = PrfOpenProfile(0, name.c_str());
        for (int i = 0; i < kKeysWrittenAtClose; ++i)
            PrfWriteProfileString(hini, "Brevanto.exe", KeyName(i).c_str(), "a new value");
        PrfCloseProfile(hini);
    });
    Timing cp = Best([&](int) { Run({"cp", sample.string(), (dir / "copy.ini").string()}); });
    Report("(b) open, write 70 keys, close", save, "cp", cp);

    Timing user = Best([&](int round) {
        setenv("USER_INI", (dir / ("os2-" + std::to_string(round) + ".ini")).c_str(), 1);
        os2prf::SavedWindowState state;
        state.position = {10, 20, 640, 480};
        for (const char* key : kWindowStates)
            os2prf::StoreSavedWindowState("Brevanto", key, state);
    });
    Report("(c) user profile: 7 window states stored", user, "cp", cp);

    fs::remove_all(dir);
    return 0;
}
