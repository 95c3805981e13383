// Marking at scale, on the whole program started in-process on the offscreen
// display: a Shift+click over every record and Mark All, each in a source of
// 10,000 and of 100,000 files, timed from the input until status line 2 shows
// the new totals. Targets: at most 100 ms for the Shift+click over 10,000
// records and for Mark All over 100,000, and a near-linear ratio between the
// two sizes (about 10). There is no host tool that marks files; the ratio
// between the sizes is the comparison.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <os2.h>

#include "app/startup.h"
#include "display/program_entry.h"
#include "dos/drive_map.h"
#include "fileops/workers.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"
#include "state/app_state.h"
#include "support/running_program.h"

namespace {

constexpr int kRounds = 5;
constexpr double kTargetMilliseconds = 100.0;
constexpr USHORT kStatusLine2Id = 599;
constexpr auto kPollInterval = std::chrono::microseconds(200);

using Clock = std::chrono::steady_clock;

struct Source {
    const char* label;
    const char* directory;  // under C:
    int files;
    std::vector<double> rangeClicks, markAlls;
};

std::filesystem::path root;

void MakeFiles(const std::filesystem::path& directory, int count) {
    std::filesystem::create_directories(directory);
    for (int i = 0; i < count; ++i) {
        std::string name = (directory / ("FILE" + std::to_string(i) + ".DAT")).string();
        int fd = open(name.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            close(fd);
    }
}

void MakePlace(std::vector<Source>& sources) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bv-selection-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (const char* directory : {"c/start", "d", "config", "runtime"})
        std::filesystem::create_directories(root / directory);
    chmod((root / "runtime").c_str(), 0700);
    for (const Source& source : sources)
        MakeFiles(root / "c" / source.directory, source.files);
    setenv("BREVANTO_DRIVES",
           ("C=" + (root / "c").string() + ";D=" + (root / "d").string()).c_str(), 1);
    setenv("USER_INI", (root / "os2.ini").c_str(), 1);
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", (root / "d").c_str(), 1);
    setenv("BREVANTO_NO_TERMINAL", "1", 1);
    std::filesystem::current_path(root / "c" / "start");
    dos::ReloadDriveMap();
}

void SetSource(const std::string& directory) {
    HINI hini = PrfOpenProfile(NULLHANDLE, "C:\\start\\Brevanto.ini");
    PrfWriteProfileString(hini, "Brevanto.exe", "DSource", ("C:\\" + directory).c_str());
    PrfCloseProfile(hini);
}

// Milliseconds from `act` until status line 2 begins with `expected`.
double UntilLineShows(const AppState& state, const std::string& expected,
                      const std::function<void()>& act) {
    HWND line = WinWindowFromID(state.frame, kStatusLine2Id);
    Clock::time_point start = Clock::now();
    act();
    // Reading the text takes the window lock that the program's own calls
    // take too: asking without pause would slow down what is measured.
    while (pm::testhooks::WindowText(line).rfind(expected, 0) != 0)
        std::this_thread::sleep_for(kPollInterval);
    double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    pm::testhooks::WaitForIdle();
    return elapsed;
}

PRECORDCORE Record(HWND container, PRECORDCORE from, USHORT relation) {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORD, MPFROMP(from),
                                                           MPFROM2SHORT(relation, CMA_ITEMORDER))));
}

// The middle of a record's text in the container window, after scrolling it
// into view with the cursor.
POINTL RecordPoint(HWND container, PRECORDCORE record) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record), MPFROM2SHORT(TRUE, CRA_CURSORED));
    QUERYRECORDRECT query{sizeof query, record, FALSE, CMA_TEXT};
    RECTL rect{};
    WinSendMsg(container, CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query));
    RECTL viewport{};
    WinSendMsg(container, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
               MPFROM2SHORT(CMA_WINDOW, FALSE));
    return POINTL{viewport.xLeft + (rect.xLeft + rect.xRight) / 2,
                  viewport.yBottom + (rect.yBottom + rect.yTop) / 2};
}

void ClickAt(HWND container, POINTL at, USHORT keyFlags) {
    pm::testhooks::InjectMouse(container, at, pm::MouseAction::kMove, 0);
    pm::testhooks::InjectMouse(container, at, pm::MouseAction::kButtonDown, 1, keyFlags);
    pm::testhooks::InjectMouse(container, at, pm::MouseAction::kButtonUp, 1, keyFlags);
}

void Command(const AppState& state, USHORT id) {
    WinPostMsg(state.client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

ULONG RecordCount(HWND container) {
    ULONG count = 0;
    for (PRECORDCORE record = Record(container, nullptr, CMA_FIRST); record;
         record = Record(container, record, CMA_NEXT))
        ++count;
    return count;
}

// A click on the first record, then a Shift+click on the last: every record
// (".." too) is marked. Then UnMark All, and Mark All, which marks the files.
void MeasureOnce(const AppState& state, Source& source) {
    HWND files = state.fileContainer;
    const std::string records = std::to_string(RecordCount(files));
    const std::string unmarked = "Source: " + records + " File(s)";
    PRECORDCORE first = Record(files, nullptr, CMA_FIRST);
    PRECORDCORE last = Record(files, nullptr, CMA_LAST);
    ClickAt(files, RecordPoint(files, first), 0);
    pm::testhooks::WaitForIdle();
    POINTL lastPoint = RecordPoint(files, last);
    pm::testhooks::WaitForIdle();
    source.rangeClicks.push_back(UntilLineShows(state, "Source: " + records + " of ",
                                                [&] { ClickAt(files, lastPoint, KC_SHIFT); }));
    UntilLineShows(state, unmarked, [&] { Command(state, 4008); });
    source.markAlls.push_back(UntilLineShows(
        state, "Source: " + std::to_string(source.files) + " of ", [&] { Command(state, 4007); }));
    UntilLineShows(state, unmarked, [&] { Command(state, 4008); });
}

void RunWith(Source& source) {
    static std::vector<std::unique_ptr<AppState>> states;  // the program keeps its state to the end
    AppState& state = *states.emplace_back(std::make_unique<AppState>());
    SetSource(source.directory);
    char name[] = "brevanto";
    char* argv[] = {name, nullptr};
    std::thread program([&] { RunBrevanto(state, 1, argv); });
    while (state.objectWindow.Load() == NULLHANDLE ||
           !state.readyFlags.AllSet(kReadyFileListIdle) || ShortWorkersRunning() != 0)
        std::this_thread::yield();
    pm::testhooks::WaitForIdle();
    for (int round = 0; round < kRounds; ++round)
        MeasureOnce(state, source);
    bench::CloseProgram(state, program);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<Source> sources = {{"10,000 files", "F10K", 10000, {}, {}},
                               {"100,000 files", "F100K", 100000, {}, {}}};

int Bench(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    // No help library lies in the start directory: its box is answered.
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    for (Source& source : sources)
        RunWith(source);
    for (const Source& source : sources) {
        std::printf("%-14s Shift+click over all %7.1f ms, Mark All %7.1f ms (median of %d)\n",
                    source.label, Median(source.rangeClicks), Median(source.markAlls), kRounds);
    }
    double click10k = Median(sources[0].rangeClicks);
    double markAll100k = Median(sources[1].markAlls);
    std::printf("Shift+click, 100,000 / 10,000 records: %.2f (near-linear: about 10)\n",
                Median(sources[1].rangeClicks) / click10k);
    std::printf("Mark All, 100,000 / 10,000 records: %.2f (near-linear: about 10)\n",
                markAll100k / Median(sources[0].markAlls));
    std::printf(
        "Shift+click over 10,000: %.1f ms, Mark All over 100,000: %.1f ms (target: %.0f ms "
        "each)\n",
        click10k, markAll100k, kTargetMilliseconds);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(root);
    return click10k <= kTargetMilliseconds && markAll100k <= kTargetMilliseconds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    MakePlace(sources);
    return display::PmRunProgram(argc, argv, Bench);
}
