// The longest time the main thread cannot answer while a copy run copies
// one big file on its own thread: the whole program on the offscreen
// display, a file of --big-mib MiB marked and copied to D:, and a message
// sent to the main window every millisecond meanwhile.
// Usage: bench_copy_stall [--dir DIR] [--big-mib M]
#include <os2.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/startup.h"
#include "display/program_entry.h"
#include "dos/drive_map.h"
#include "fileops/workers.h"
#include "panels/container_calls.h"
#include "panels/file_record.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "state/app_state.h"
#include "support/bench_tools.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTargetMs = 50.0;

struct Options {
    std::string dir;
    int bigMib = 1024;
};

Options options;

void ParseOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc)
            options.dir = argv[++i];
        else if (arg == "--big-mib" && i + 1 < argc)
            options.bigMib = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_copy_stall [--dir DIR] [--big-mib M]\n");
            std::exit(2);
        }
    }
}

// A private home, configuration and runtime directory, and drives C: and D:.
void PrepareEnvironment(const fs::path& root) {
    for (const char* directory : {"c/start", "c/docs", "d", "home", "config", "runtime"})
        fs::create_directories(root / directory);
    chmod((root / "runtime").c_str(), 0700);
    setenv("BREVANTO_DRIVES",
           ("C=" + (root / "c").string() + ";D=" + (root / "d").string()).c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("USER_INI", (root / "os2.ini").c_str(), 1);
    setenv("BREVANTO_NO_TERMINAL", "1", 1);
    fs::current_path(root / "c/start");
    dos::ReloadDriveMap();
}

bool MarkByName(HWND container, const char* name) {
    for (PRECORDCORE record = QueryRecord(container, nullptr, CMA_FIRST); record;
         record = QueryRecord(container, record, CMA_NEXT)) {
        if (std::strcmp(AsFileRecord(record)->displayName, name) == 0) {
            WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
                       MPFROM2SHORT(TRUE, static_cast<USHORT>(CRA_SELECTED)));
            return true;
        }
    }
    return false;
}

int Bench(int argc, char** argv) {
    const fs::path base = options.dir.empty() ? fs::temp_directory_path() : fs::path(options.dir);
    const fs::path root = base / ("bench-stall-" + std::to_string(getpid()));
    PrepareEnvironment(root);
    bench::MakeFile(root / "c/docs/BIG.BIN", static_cast<size_t>(options.bigMib) << 20);

    // No one is there to answer a box (the missing help library at start-up).
    pm::AnswerUnexpectedMessageBoxes(MBID_CANCEL);
    static AppState state;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HINI profile = PrfOpenProfile(hab, "C:\\start\\Brevanto.ini");
    PrfWriteProfileString(profile, "Brevanto.exe", "DSource", "C:\\docs");
    PrfCloseProfile(profile);
    std::thread program([&] { RunBrevanto(state, argc, argv); });
    while (state.objectWindow.Load() == NULLHANDLE)
        std::this_thread::yield();
    WinSendMsg(state.client, WM_NULL, nullptr, nullptr);
    if (!MarkByName(state.fileContainer, "BIG.BIN")) {
        std::fprintf(stderr, "BIG.BIN is not listed in C:\\docs\n");
        std::exit(1);
    }

    double longest = 0;
    const auto start = std::chrono::steady_clock::now();
    StartCopyMove(state, "*", "D:\\", 0, 3, CopyKind::kCopy, state.fileContainer);
    while (ShortWorkersRunning() != 0) {
        const auto sent = std::chrono::steady_clock::now();
        WinSendMsg(state.client, WM_NULL, nullptr, nullptr);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - sent)
                                        .count());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool copied = fs::exists(root / "d/BIG.BIN");
    std::printf("copy run of one %d MiB file: %.2f s%s\n", options.bigMib, seconds,
                copied ? "" : " (FAILED: no copy)");
    std::printf("    longest main-thread stall %8.2f ms   (target <= %.0f ms) %s\n", longest,
                kTargetMs, longest <= kTargetMs ? "ok" : "MISSED");

    WinPostMsg(state.frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    program.join();
    WinPostMsg(state.objectWindow.Load(), WM_QUIT, nullptr, nullptr);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    fs::current_path(base);
    fs::remove_all(root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParseOptions(argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char* programArguments[] = {argv[0], nullptr};
    return display::PmRunProgram(1, programArguments, Bench);
}
