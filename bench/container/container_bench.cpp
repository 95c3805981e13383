// Inserts records in batches of 100 without repaint, sorts them by name,
// paints the first screen and pages through with PgDn. Insert+sort is printed
// as a ratio to building and sorting the same records in a std::vector (the
// floor); paint times at 1,000 and 100,000 records show that a repaint costs
// what is visible, not what is stored.
#include <os2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "display/program_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

struct BenchRecord {
    RECORDCORE core;
    char name[64];
};
constexpr ULONG kExtraBytes = sizeof(BenchRecord) - sizeof(RECORDCORE);
constexpr ULONG kBatch = 100;
constexpr int kPages = 20;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Names in a shuffled order, so the sort has work to do.
std::vector<std::string> MakeNames(ULONG count) {
    std::vector<ULONG> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    std::vector<std::string> names;
    names.reserve(count);
    char name[64];
    for (ULONG number : order) {
        std::snprintf(name, sizeof name, "File%07u.%s", number, number % 3 ? "TXT" : "dat");
        names.emplace_back(name);
    }
    return names;
}

int FoldedCompare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int left = (*a >= 'A' && *a <= 'Z') ? *a + 32 : static_cast<unsigned char>(*a);
        const int right = (*b >= 'A' && *b <= 'Z') ? *b + 32 : static_cast<unsigned char>(*b);
        if (left != right || left == 0) {
            return left - right;
        }
    }
}

SHORT ByName(PRECORDCORE a, PRECORDCORE b, PVOID) {
    const int result = FoldedCompare(reinterpret_cast<BenchRecord*>(a)->name,
                                     reinterpret_cast<BenchRecord*>(b)->name);
    return static_cast<SHORT>(result < 0 ? -1 : result > 0);
}

double VectorFloor(const std::vector<std::string>& names) {
    const auto start = Clock::now();
    std::vector<BenchRecord> records(names.size());
    std::vector<BenchRecord*> order;
    order.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        BenchRecord& record = records[i];
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.name, names[i].c_str(), sizeof record.name - 1);
        record.core.pszText = record.name;
        order.push_back(&record);
    }
    std::stable_sort(order.begin(), order.end(), [](BenchRecord* a, BenchRecord* b) {
        return ByName(&a->core, &b->core, nullptr) < 0;
    });
    const double elapsed = MillisecondsSince(start);
    volatile char keep = order.front()->name[0];  // the sorted result is used
    (void)keep;
    return elapsed;
}

double InsertAndSort(HWND container, const std::vector<std::string>& names) {
    const auto start = Clock::now();
    for (std::size_t done = 0; done < names.size(); done += kBatch) {
        const ULONG count = static_cast<ULONG>(std::min<std::size_t>(kBatch, names.size() - done));
        auto* first = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(container, CM_ALLOCRECORD, MPFROMLONG(kExtraBytes), MPFROMLONG(count))));
        PRECORDCORE record = first;
        for (ULONG i = 0; i < count; ++i) {
            auto* bench = reinterpret_cast<BenchRecord*>(record);
            std::strncpy(bench->name, names[done + i].c_str(), sizeof bench->name - 1);
            record->pszIcon = record->pszText = record->pszName = record->pszTree = bench->name;
            record->flRecordAttr = CRA_RECORDREADONLY | CRA_COLLAPSED;
            record = record->preccNextRecord;
        }
        RECORDINSERT insert{
            sizeof insert, reinterpret_cast<PRECORDCORE>(CMA_END), nullptr, FALSE, CMA_TOP, count};
        WinSendMsg(container, CM_INSERTRECORD, MPFROMP(first), MPFROMP(&insert));
    }
    WinSendMsg(container, CM_SORTRECORD, reinterpret_cast<MPARAM>(ByName), nullptr);
    return MillisecondsSince(start);
}

double PaintNow(HWND container) {
    const auto start = Clock::now();
    WinInvalidateRect(container, nullptr, FALSE);
    WinUpdateWindow(container);
    return MillisecondsSince(start);
}

// Average time of one PgDn and the repaint it causes.
double PageThrough(HWND container) {
    WinSendMsg(container, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_HOME));
    WinUpdateWindow(container);
    const auto start = Clock::now();
    for (int page = 0; page < kPages; ++page) {
        WinSendMsg(container, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0),
                   MPFROM2SHORT(0, VK_PAGEDOWN));
        WinUpdateWindow(container);
    }
    return MillisecondsSince(start) / kPages;
}

struct Result {
    double floor;
    double insertSort;
    double firstPaint;
    double pageDown;
};

Result Run(HWND owner, ULONG count) {
    const std::vector<std::string> names = MakeNames(count);
    Result result{};
    result.floor = VectorFloor(names);
    HWND container = WinCreateWindow(owner, WC_CONTAINER, "", WS_VISIBLE | CCS_MULTIPLESEL, 0, 0,
                                     640, 480, owner, HWND_TOP, 302, nullptr, nullptr);
    CNRINFO info{};
    info.cb = sizeof info;
    info.flWindowAttr = CV_TEXT;
    WinSendMsg(container, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
    WinUpdateWindow(container);
    result.insertSort = InsertAndSort(container, names);
    result.firstPaint = PaintNow(container);
    result.pageDown = PageThrough(container);
    WinDestroyWindow(container);
    return result;
}

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

int RunBenchmark(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    ContainerRegisterClass(hab);
    WinRegisterClass(hab, "ContainerBenchOwner", OwnerProc, 0, 0);
    HWND owner = WinCreateWindow(HWND_DESKTOP, "ContainerBenchOwner", "", WS_VISIBLE, 0, 0, 640,
                                 480, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);

    const Result small = Run(owner, 1000);
    const Result large = Run(owner, 100000);
    for (const auto& [count, result] : {std::pair{1000, small}, std::pair{100000, large}}) {
        std::printf(
            "%6d records: vector build+sort %.1f ms, container insert (batches of 100) "
            "+ sort %.1f ms, ratio %.2f (target <= 3)\n",
            count, result.floor, result.insertSort, result.insertSort / result.floor);
        std::printf("%6d records: first screen %.2f ms, PgDn + repaint %.3f ms each\n", count,
                    result.firstPaint, result.pageDown);
    }
    std::printf("PgDn repaint at 100,000 / at 1,000 records: %.2f (flat is about 1)\n",
                large.pageDown / small.pageDown);

    WinDestroyWindow(owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return display::PmRunProgram(argc, argv, RunBenchmark);
}
