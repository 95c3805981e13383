// Semaphores, threads, beeps, environment, time, country, file-system information.
#include "dos_fixture.h"

#include "dos/beep_hook.h"
#include "dos/country_info.h"
#include "dos/drive_map.h"

#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>

using dostest::DosTest;

namespace {

// Exit status of a child process that tries to create the named semaphore.
int CreateInChild(const char* name) {
    const pid_t child = fork();
    if (child == 0) {
        HMTX h;
        const APIRET rc = DosCreateMutexSem(name, &h, 0, FALSE);
        _exit(rc == NO_ERROR ? 0 : rc == ERROR_DUPLICATE_NAME ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(DosTest, MutexCountsRequestsOfItsOwner) {
    HMTX h;
    ASSERT_EQ(DosCreateMutexSem(nullptr, &h, 0, FALSE), NO_ERROR);
    PID pid;
    TID tid;
    ULONG count = 99;
    ASSERT_EQ(DosQueryMutexSem(h, &pid, &tid, &count), NO_ERROR);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(tid, 0u);
    EXPECT_EQ(DosRequestMutexSem(h, SEM_INDEFINITE_WAIT), NO_ERROR);
    EXPECT_EQ(DosRequestMutexSem(h, SEM_IMMEDIATE_RETURN), NO_ERROR)
        << "the owner may request again";
    DosQueryMutexSem(h, &pid, &tid, &count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    EXPECT_NE(tid, 0u);

    APIRET other = NO_ERROR, otherRelease = NO_ERROR;
    std::thread([&] {
        other = DosRequestMutexSem(h, SEM_IMMEDIATE_RETURN);
        otherRelease = DosReleaseMutexSem(h);
    }).join();
    EXPECT_EQ(other, ERROR_TIMEOUT);
    EXPECT_EQ(otherRelease, ERROR_NOT_OWNER);
    EXPECT_EQ(DosCloseMutexSem(h), ERROR_SEM_BUSY);
    EXPECT_EQ(DosReleaseMutexSem(h), NO_ERROR);
    EXPECT_EQ(DosReleaseMutexSem(h), NO_ERROR);
    EXPECT_EQ(DosReleaseMutexSem(h), ERROR_NOT_OWNER);
    EXPECT_EQ(DosCloseMutexSem(h), NO_ERROR);
    EXPECT_EQ(DosRequestMutexSem(h, 0), ERROR_INVALID_HANDLE);
}

TEST_F(DosTest, WaitingRequestGetsTheMutexWhenReleased) {
    HMTX h;
    ASSERT_EQ(DosCreateMutexSem(nullptr, &h, 0, TRUE), NO_ERROR);
    std::mutex m;
    std::condition_variable cv;
    bool waiting = false;
    APIRET rc = 1;
    std::thread waiter([&] {
        {
            std::lock_guard lock(m);
            waiting = true;
        }
        cv.notify_one();
        rc = DosRequestMutexSem(h, SEM_INDEFINITE_WAIT);
        DosReleaseMutexSem(h);
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return waiting; });
    }
    EXPECT_EQ(DosReleaseMutexSem(h), NO_ERROR);
    waiter.join();
    EXPECT_EQ(rc, NO_ERROR);
    DosCloseMutexSem(h);
}

TEST_F(DosTest, NamedMutexIsHeldAcrossProcessesForTheLifeOfTheHolder) {
    const char* name = "\\SEM32\\BREVANTO";
    EXPECT_EQ(CreateInChild(name), 0) << "a child that exits leaves nothing stale";
    EXPECT_EQ(CreateInChild(name), 0);
    HMTX h;
    ASSERT_EQ(DosCreateMutexSem(name, &h, 0, FALSE), NO_ERROR);
    EXPECT_EQ(CreateInChild(name), 1);
    EXPECT_EQ(CreateInChild("\\sem32\\brevanto"), 1) << "names ignore case";
    HMTX second;
    EXPECT_EQ(DosCreateMutexSem(name, &second, 0, FALSE), ERROR_DUPLICATE_NAME);
    EXPECT_EQ(DosCloseMutexSem(h), NO_ERROR);
    EXPECT_EQ(CreateInChild(name), 0);
    EXPECT_EQ(DosCreateMutexSem("NOPREFIX", &h, 0, FALSE), ERROR_INVALID_NAME);
}

TEST(DosThreads, ThreadRunsWithItsArgumentOnAUsableStack) {
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        int value = 0;
    } shared;
    auto body = [](PVOID arg) {
        auto* s = static_cast<Shared*>(arg);
        volatile char big[64 * 1024];  // far beyond the 8 KiB the program asks for
        big[0] = 1;
        std::lock_guard lock(s->m);
        s->value = 42 + big[0];
        s->done = true;
        s->cv.notify_one();
    };
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, body, &shared, CREATE_READY | STACK_SPARSE, 8192), NO_ERROR);
    EXPECT_NE(tid, 0u);
    std::unique_lock lock(shared.m);
    shared.cv.wait(lock, [&] { return shared.done; });
    EXPECT_EQ(shared.value, 43);
}

TEST(DosBeep, BeepsAreRecordedAndForwarded) {
    static std::vector<dos::BeepRecord> forwarded;
    dos::SetBeepHandler([](ULONG f, ULONG d) { forwarded.push_back({f, d}); });
    dos::ClearRecordedBeeps();
    EXPECT_EQ(DosBeep(2000, 50), NO_ERROR);
    EXPECT_EQ(DosBeep(100, 50), NO_ERROR);
    EXPECT_EQ(DosBeep(10, 50), ERROR_INVALID_FREQUENCY);
    const std::vector<dos::BeepRecord> expected{{2000, 50}, {100, 50}};
    EXPECT_EQ(dos::RecordedBeeps(), expected);
    EXPECT_EQ(forwarded, expected);
    dos::SetBeepHandler(nullptr);
}

TEST(DosEnvironment, ScanEnvAndDateTime) {
    dostest::ScopedEnv shell("OS2_SHELL", "C:\\OS2\\CMD.EXE");
    PCSZ value = nullptr;
    ASSERT_EQ(DosScanEnv("OS2_SHELL", &value), NO_ERROR);
    EXPECT_STREQ(value, "C:\\OS2\\CMD.EXE");
    EXPECT_EQ(DosScanEnv("BREVANTO_SURELY_UNSET", &value), ERROR_ENVVAR_NOT_FOUND);

    DATETIME dt{};
    const time_t before = time(nullptr);
    ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
    struct tm tm;
    localtime_r(&before, &tm);
    EXPECT_EQ(dt.year, tm.tm_year + 1900);
    EXPECT_GE(dt.month, 1);
    EXPECT_LE(dt.month, 12);
    EXPECT_LT(dt.hundredths, 100);
}

TEST(DosCountry, DateOrderComesFromTheLocaleFormat) {
    struct Case {
        const char* format;
        ULONG order;
    } cases[] = {
        {"%m/%d/%y", 0}, {"%D", 0},       {"%d.%m.%Y", 1}, {"%d/%m/%y", 1}, {"%Y-%m-%d", 2},
        {"%F", 2},       {"%y/%d/%m", 3}, {"%e %b %Y", 1}, {"nonsense", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::DateOrderOfFormat(c.format), c.order) << c.format;

    dostest::ScopedEnv locale("LC_ALL", "C");
    COUNTRYCODE code{0, 0};
    COUNTRYINFO info{};
    ULONG size = 0;
    ASSERT_EQ(DosQueryCtryInfo(sizeof info, &code, &info, &size), NO_ERROR);
    EXPECT_EQ(size, 44u);
    EXPECT_EQ(info.fsDateFmt, 0u) << "the C locale writes month/day/year";
    EXPECT_STREQ(info.szDateSeparator, "/");
}

TEST_F(DosTest, FileSystemInformationAndLabels) {
    FSALLOCATE alloc{};
    ASSERT_EQ(DosQueryFSInfo(3, FSIL_ALLOC, &alloc, sizeof alloc), NO_ERROR);
    EXPECT_GT(alloc.cUnit, 0u);
    EXPECT_GT(alloc.cbSector, 0u);
    EXPECT_LE(alloc.cUnitAvail, alloc.cUnit);
    EXPECT_EQ(DosQueryFSInfo(3, FSIL_ALLOC, &alloc, 18), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosQueryFSInfo(9, FSIL_ALLOC, &alloc, sizeof alloc), ERROR_INVALID_DRIVE);

    FSINFO info{};
    ASSERT_EQ(DosQueryFSInfo(0, FSIL_VOLSER, &info, sizeof info), NO_ERROR);
    VOLUMELABEL label{};
    label.cch = 7;
    std::memcpy(label.szVolLabel, "MY DATA", 7);
    ASSERT_EQ(DosSetFSInfo(4, FSIL_VOLSER, &label, 20), NO_ERROR);
    ASSERT_EQ(DosQueryFSInfo(4, FSIL_VOLSER, &info, sizeof info), NO_ERROR);
    EXPECT_EQ(info.vol.cch, 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(&info) + 5, "MY DATA");
    EXPECT_NE(std::string(getenv("BREVANTO_DRIVES")).find("label=MY DATA"), std::string::npos)
        << "the label is kept where the map came from";

    label.cch = 5;
    std::memcpy(label.szVolLabel, "A*B:C", 5);
    EXPECT_EQ(DosSetFSInfo(4, FSIL_VOLSER, &label, 20), ERROR_INVALID_NAME);
    label.cch = 12;
    std::memcpy(label.szVolLabel, "TWELVECHARSX", 12);
    EXPECT_EQ(DosSetFSInfo(4, FSIL_VOLSER, &label, 20), ERROR_LABEL_TOO_LONG);
}

TEST_F(DosTest, LabelGoesToTheDrivesFileWhenTheMapCameFromThere) {
    const auto config = temp().path() / "config/brevanto";
    std::filesystem::create_directories(config);
    std::ofstream(config / "drives") << "C: " << C().string() << "\n";
    unsetenv("BREVANTO_DRIVES");
    dos::ReloadDriveMap();
    VOLUMELABEL label{4, "WORK"};
    ASSERT_EQ(DosSetFSInfo(3, FSIL_VOLSER, &label, sizeof label), NO_ERROR);
    dos::ReloadDriveMap();
    EXPECT_EQ(dos::DriveLabel(*dos::FindDrive('C')), "WORK");
}

TEST_F(DosTest, RemovableDriveWithoutMediumIsNotReadyYetKnownAsRemovable) {
    MapDrives("C=" + C().string() + ";A=" + D().string() + ":removable");
    FSINFO info{};
    EXPECT_EQ(DosQueryFSInfo(1, FSIL_VOLSER, &info, sizeof info), ERROR_NOT_READY);
    BYTE params[2] = {0, 0};
    alignas(2) BYTE data[40] = {};
    ULONG paramLength = 2, dataLength = 40;
    ASSERT_EQ(DosDevIOCtl(static_cast<HFILE>(-1), IOCTL_DISK, DSK_GETDEVICEPARAMS, params, 2,
                          &paramLength, data, 40, &dataLength),
              NO_ERROR);
    EXPECT_EQ(data[34] & 1, 0) << "bit 0 clear: removable";
    params[1] = 2;  // C:
    ASSERT_EQ(DosDevIOCtl(static_cast<HFILE>(-1), IOCTL_DISK, DSK_GETDEVICEPARAMS, params, 2,
                          &paramLength, data, 40, &dataLength),
              NO_ERROR);
    EXPECT_EQ(data[34] & 1, 1);
    params[1] = 20;
    EXPECT_EQ(DosDevIOCtl(static_cast<HFILE>(-1), IOCTL_DISK, DSK_GETDEVICEPARAMS, params, 2,
                          &paramLength, data, 40, &dataLength),
              ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosDevIOCtl(static_cast<HFILE>(-1), 5, DSK_GETDEVICEPARAMS, params, 2, &paramLength,
                          data, 40, &dataLength),
              ERROR_INVALID_CATEGORY);
}
