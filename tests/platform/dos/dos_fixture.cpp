#include "dos_fixture.h"

#include "dos/drive_map.h"
#include "dos/fault_injection.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace dostest {

void DosTest::SetUp() {
    std::filesystem::create_directories(C());
    std::filesystem::create_directories(D());
    std::filesystem::create_directories(temp_.path() / "run");
    std::filesystem::permissions(temp_.path() / "run", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (temp_.path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (temp_.path() / "run").c_str(), 1);
    previousDirectory_ = std::filesystem::current_path();
    std::filesystem::current_path(C());
    MapDrives("C=" + C().string() + ";D=" + D().string());
}

void DosTest::TearDown() {
    dos::ClearFaults();
    std::filesystem::current_path(previousDirectory_);
}

void DosTest::MapDrives(const std::string& value) {
    setenv("BREVANTO_DRIVES", value.c_str(), 1);
    dos::ReloadDriveMap();
}

std::vector<std::string> DosTest::List(const std::string& spec, ULONG attributes) {
    alignas(8) char buffer[28600];
    std::vector<std::string> names;
    HDIR dir = HDIR_CREATE;
    ULONG count = 100;
    APIRET rc =
        DosFindFirst(spec.c_str(), &dir, attributes, buffer, sizeof buffer, &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        for (auto& n : NamesInBuffer(buffer, count))
            names.push_back(n);
        count = 100;
        rc = DosFindNext(dir, buffer, sizeof buffer, &count);
    }
    EXPECT_EQ(rc, ERROR_NO_MORE_FILES) << spec;
    DosFindClose(dir);
    return names;
}

std::vector<std::string> NamesInBuffer(const void* buffer, ULONG count) {
    std::vector<std::string> names;
    auto* entry = static_cast<const FILEFINDBUF3*>(buffer);
    for (ULONG i = 0; i < count; ++i) {
        names.emplace_back(entry->achName, entry->cchName);
        if (entry->oNextEntryOffset == 0) {
            EXPECT_EQ(i + 1, count) << "entry chain shorter than the count";
            break;
        }
        entry = reinterpret_cast<const FILEFINDBUF3*>(reinterpret_cast<const char*>(entry) +
                                                      entry->oNextEntryOffset);
    }
    return names;
}

std::string Stamp(FDATE date, FTIME time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year + 1980, date.month,
                  date.day, time.hours, time.minutes, time.twosecs * 2);
    return text;
}

std::string LastWriteOf(const std::string& os2Path) {
    FILESTATUS3 status{};
    const APIRET rc = DosQueryPathInfo(os2Path.c_str(), FIL_STANDARD, &status, sizeof status);
    return rc == NO_ERROR ? Stamp(status.fdateLastWrite, status.ftimeLastWrite)
                          : "error " + std::to_string(rc);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
        old_ = old;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

TmpfsMount::TmpfsMount(const std::filesystem::path& where, const std::string& options)
    : where_(where) {
    std::filesystem::create_directories(where);
    mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
    if (mounted_)
        umount2(where_.c_str(), MNT_DETACH);
}

}  // namespace dostest
