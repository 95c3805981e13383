// Filling the file list with a directory of 100,000 files until the first
// screen is painted, against "ls -l" of the same directory, in one run.
// Prints both times and their ratio; the target is at most 2.
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <os2.h>

#include "dos/drive_map.h"
#include "panels/file_list.h"
#include "support/bench_tools.h"

namespace {

constexpr int kFileCount = 100000;
constexpr int kRounds = 3;
constexpr ULONG kDriveC = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::filesystem::path MakeDirectoryOfFiles() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bv-fill-bench-XXXXXX").string();
    std::filesystem::path root = mkdtemp(pattern.data());
    std::filesystem::path files = root / "FILES";
    std::filesystem::create_directory(files);
    for (int i = 0; i < kFileCount; ++i) {
        std::string name = (files / ("FILE" + std::to_string(i) + ".DAT")).string();
        int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) {
            if (i % 7 == 0)
                (void)!write(fd, "data", 4);
            close(fd);
        }
    }
    return root;
}

double TimeFill(HWND container, FileList& list) {
    Clock::time_point start = Clock::now();
    list.SetDirectory("\\FILES", kDriveC);
    list.Fill(FILE_DIRECTORY);
    WinInvalidateRect(container, nullptr, FALSE);
    WinUpdateWindow(container);
    return Seconds(Clock::now() - start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("creating %d files...\n", kFileCount);
    std::filesystem::path root = MakeDirectoryOfFiles();
    std::filesystem::path runtime = root / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    setenv("BREVANTO_DRIVES", ("C=" + root.string()).c_str(), 1);
    dos::ReloadDriveMap();

    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    ContainerRegisterClass(hab);
    HWND container = WinCreateWindow(HWND_DESKTOP, WC_CONTAINER, "", WS_VISIBLE, 0, 0, 640, 480,
                                     NULLHANDLE, HWND_TOP, 300, nullptr, nullptr);
    FileList list(container, kDriveC);
    list.SetView(kViewDetailsWithTitles);

    std::vector<double> fills;
    std::vector<double> listings;
    for (int round = 0; round < kRounds; ++round) {
        listings.push_back(bench::Seconds([&] {
            bench::Run({"ls", "-l", (root / "FILES").string()});
        }));
        fills.push_back(TimeFill(container, list));
    }
    ListTotals totals = list.DirectoryTotals();
    double fill = Median(fills);
    double listing = Median(listings);
    std::printf("records listed: %u\n", totals.count);
    std::printf("Fill of %d files, first screen painted: %.3f s (median of %d)\n", kFileCount, fill,
                kRounds);
    std::printf("ls -l of the same directory:             %.3f s (median of %d)\n", listing,
                kRounds);
    std::printf("ratio Fill / ls -l: %.2f (target at most 2)\n", fill / listing);

    list.Clear();
    WinDestroyWindow(container);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::filesystem::remove_all(root);
    return 0;
}
