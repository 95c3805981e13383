// DosFindFirst / DosFindNext / DosFindClose.
#include "dos_fixture.h"

#include "dos/name_match.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>

using dostest::DosTest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

constexpr ULONG kAllMayHave =
    FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY | FILE_ARCHIVED;

void SetDosAttrib(const std::filesystem::path& path, const std::string& value) {
    ASSERT_EQ(lsetxattr(path.c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
}

// The one entry of a search for a single name.
FILEFINDBUF3 FindOne(const std::string& spec, ULONG attributes = kAllMayHave) {
    alignas(8) char buffer[1024];
    HDIR dir = HDIR_CREATE;
    ULONG count = 1;
    FILEFINDBUF3 entry{};
    EXPECT_EQ(
        DosFindFirst(spec.c_str(), &dir, attributes, buffer, sizeof buffer, &count, FIL_STANDARD),
        NO_ERROR)
        << spec;
    if (count == 1)
        std::memcpy(static_cast<void*>(&entry), buffer, sizeof entry);
    DosFindClose(dir);
    return entry;
}

}  // namespace

TEST(DosNameMatch, Os2WildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", ".profile", true},
        {"*", "a.b.c", true},
        {"*.TXT", "letter.txt", true},
        {"*.txt", "letter.TXT.bak", false},
        {"*.", "README", true},
        {"*.", "a.b", false},
        {"A?C", "abc", true},
        {"A?C", "ac", false},
        {"FILE?.TXT", "FILE.TXT", true},
        {"FILE?.TXT", "FILE12.TXT", false},
        {"??", "\xC3\xA9x", true},
        {"x*y", "xy", true},
        {"x*y", "xay.z", false},
        {"*\xEF\x80\xBF*", "What\xEF\x80\xBF.txt", true},
        {"What?.txt", "What\xEF\x80\xBF.txt", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::MatchesOs2Pattern(c.pattern, c.name), c.matches)
            << c.pattern << " / " << c.name;
}

TEST_F(DosTest, DotEntriesComeFirstExceptAtTheRoot) {
    temp().WriteFile("c/b.txt");
    temp().WriteFile("c/Sub/inner.txt");
    EXPECT_THAT(List("C:\\*.*", kAllMayHave), UnorderedElementsAre("b.txt", "Sub"));
    const auto sub = List("C:\\Sub\\*.*", kAllMayHave);
    EXPECT_THAT(sub, ElementsAre(".", "..", "inner.txt"));
    EXPECT_THAT(List("C:\\Sub\\*.*", FILE_NORMAL), ElementsAre("inner.txt"))
        << "dots are directories";
    temp().MakeDir("c/Empty");
    EXPECT_THAT(List("\\Empty\\*", FILE_DIRECTORY), ElementsAre(".", ".."));
}

TEST_F(DosTest, MayHaveAndMustHaveAttributes) {
    temp().WriteFile("c/plain");
    temp().WriteFile("c/.hidden");
    SetDosAttrib(temp().WriteFile("c/sys"), "0x4");
    SetDosAttrib(temp().WriteFile("c/arch"), "0x20");
    SetDosAttrib(temp().MakeDir("c/HiddenDir"), "0x2");
    temp().MakeDir("c/Dir");
    chmod(temp().WriteFile("c/ro").c_str(), 0444);
    struct Case {
        ULONG attributes;
        std::vector<std::string> names;
    } cases[] = {
        {FILE_NORMAL, {"arch", "plain", "ro"}},
        {FILE_HIDDEN, {".hidden", "arch", "plain", "ro"}},
        {FILE_SYSTEM | FILE_ARCHIVED | FILE_READONLY, {"arch", "plain", "ro", "sys"}},
        {FILE_DIRECTORY, {"Dir", "arch", "plain", "ro"}},
        {MUST_HAVE_DIRECTORY | FILE_DIRECTORY, {"Dir"}},
        {MUST_HAVE_DIRECTORY | FILE_DIRECTORY | FILE_HIDDEN, {"Dir", "HiddenDir"}},
        {0x27, {".hidden", "arch", "plain", "ro", "sys"}},
        {MUST_HAVE_READONLY | FILE_READONLY, {"ro"}},
        {MUST_HAVE_ARCHIVED | 0x37, {"arch"}},
    };
    for (const auto& c : cases) {
        auto names = List("C:\\*.*", c.attributes);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << std::hex << c.attributes;
    }
}

TEST_F(DosTest, EntryDescribesTheFile) {
    const auto file = temp().WriteFile("c/data.bin", std::string(5000, 'x'));
    struct tm tm {};
    tm.tm_year = 99, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 14, tm.tm_min = 7, tm.tm_sec = 31;
    tm.tm_isdst = -1;
    const struct timespec times[2] = {{mktime(&tm), 0}, {mktime(&tm), 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
    SetDosAttrib(file, "0x20");

    const FILEFINDBUF3 e = FindOne("C:\\DATA.BIN");
    EXPECT_EQ(std::string(e.achName), "data.bin");
    EXPECT_EQ(e.cchName, 8);
    EXPECT_EQ(e.cbFile, 5000u);
    EXPECT_GE(e.cbFileAlloc, 4096u);
    EXPECT_EQ(e.attrFile, FILE_ARCHIVED);
    EXPECT_EQ(dostest::Stamp(e.fdateLastWrite, e.ftimeLastWrite), "1999-03-05 14:07:30");
    EXPECT_EQ(dostest::Stamp(e.fdateLastAccess, e.ftimeLastAccess), "1999-03-05 14:07:30");

    const struct timespec old[2] = {{100, 0}, {100, 0}};
    utimensat(AT_FDCWD, file.c_str(), old, 0);
    const FILEFINDBUF3 early = FindOne("C:\\data.bin");
    EXPECT_EQ(dostest::Stamp(early.fdateLastWrite, early.ftimeLastWrite), "1980-01-01 00:00:00")
        << "dates before 1980 read as 1980-01-01";
}

TEST_F(DosTest, SymbolicLinksCarryTheirTargetTypeAndTheLinkBit) {
    temp().MakeDir("c/RealDir");
    temp().WriteFile("c/real.txt", "abc");
    std::filesystem::create_symlink(C() / "RealDir", C() / "DirLink");
    std::filesystem::create_symlink(C() / "real.txt", C() / "file.lnk");
    std::filesystem::create_symlink(C() / "nowhere", C() / "dangling");
    EXPECT_EQ(FindOne("C:\\DirLink").attrFile, FILE_DIRECTORY | FILE_LINK);
    EXPECT_EQ(FindOne("C:\\file.lnk").attrFile, FILE_LINK);
    EXPECT_EQ(FindOne("C:\\file.lnk").cbFile, 3u);
    EXPECT_EQ(FindOne("C:\\dangling").attrFile, FILE_LINK);
    EXPECT_THAT(List("C:\\*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY),
                UnorderedElementsAre("RealDir", "DirLink"));
}

TEST_F(DosTest, NamesOs2CannotHoldAreListedMapped) {
    for (const char* name : {"What?.txt", "a\"b", "x:y", "back\\slash"})
        temp().WriteFile(std::string("c/") + name);
    EXPECT_THAT(List("C:\\*.*", kAllMayHave),
                UnorderedElementsAre("What\xEF\x80\xBF.txt",
                                     "a\xEF\x80\xA2"
                                     "b",
                                     "x\xEF\x80\xBAy", "back\xEF\x81\x9Cslash"));
    EXPECT_THAT(List("C:\\What\xEF\x80\xBF.txt", 0), ElementsAre("What\xEF\x80\xBF.txt"));
    EXPECT_THAT(List("C:\\*\xEF\x80\xBA*", 0), ElementsAre("x\xEF\x80\xBAy"))
        << "never another file";
}

TEST_F(DosTest, BatchesHonourCountAndBufferSize) {
    for (int i = 0; i < 250; ++i)
        temp().WriteFile("c/Many/file" + std::to_string(1000 + i));
    alignas(8) char buffer[28600];
    HDIR dir = HDIR_SYSTEM;
    ULONG count = 100;
    ASSERT_EQ(DosFindFirst("C:\\Many\\*.*", &dir, 0, buffer, sizeof buffer, &count, FIL_STANDARD),
              NO_ERROR);
    EXPECT_EQ(count, 100u);
    EXPECT_EQ(dir, HDIR_SYSTEM);
    size_t total = count;
    // Room for exactly two entries of this name length.
    const ULONG twoEntries = 2 * 48;
    count = 100;
    ASSERT_EQ(DosFindNext(dir, buffer, twoEntries, &count), NO_ERROR);
    EXPECT_EQ(count, 2u);
    total += count;
    count = 100;
    EXPECT_EQ(DosFindNext(dir, buffer, 20, &count), ERROR_BUFFER_OVERFLOW)
        << "not even one entry fits";
    EXPECT_EQ(count, 0u);
    std::vector<std::string> seen;
    APIRET rc;
    while ((count = 100), (rc = DosFindNext(dir, buffer, sizeof buffer, &count)) == NO_ERROR) {
        total += count;
        for (auto& n : dostest::NamesInBuffer(buffer, count))
            seen.push_back(n);
    }
    EXPECT_EQ(rc, ERROR_NO_MORE_FILES);
    EXPECT_EQ(total, 250u) << "the entry that did not fit comes in the next batch";
    EXPECT_EQ(DosFindClose(dir), NO_ERROR);
    count = 1;
    EXPECT_EQ(DosFindNext(dir, buffer, sizeof buffer, &count), ERROR_INVALID_HANDLE);
}

TEST_F(DosTest, SearchFailuresAreReported) {
    alignas(8) char buffer[1024];
    HDIR dir = HDIR_CREATE;
    ULONG count = 1;
    EXPECT_EQ(DosFindFirst("C:\\nothing*", &dir, 0, buffer, sizeof buffer, &count, FIL_STANDARD),
              ERROR_NO_MORE_FILES);
    EXPECT_EQ(dir, HDIR_CREATE) << "no handle is made for a failed search";
    count = 1;
    EXPECT_EQ(DosFindFirst("C:\\NoDir\\*.*", &dir, 0, buffer, sizeof buffer, &count, FIL_STANDARD),
              ERROR_PATH_NOT_FOUND);
    count = 1;
    EXPECT_EQ(DosFindFirst("C:\\*", &dir, 0, buffer, sizeof buffer, &count, 7),
              ERROR_INVALID_LEVEL);
    count = 1;
    EXPECT_EQ(DosFindFirst("Q:\\*", &dir, 0, buffer, sizeof buffer, &count, FIL_STANDARD),
              ERROR_INVALID_DRIVE);
}

TEST_F(DosTest, SystemHandleBelongsToEachThread) {
    temp().WriteFile("c/A/one");
    temp().WriteFile("c/B/two");
    temp().WriteFile("c/B/three");
    alignas(8) char buffer[4096];
    HDIR dir = HDIR_SYSTEM;
    ULONG count = 1;
    ASSERT_EQ(DosFindFirst("C:\\A\\*", &dir, 0, buffer, sizeof buffer, &count, FIL_STANDARD),
              NO_ERROR);
    std::vector<std::string> other;
    std::thread worker([&] {
        alignas(8) char own[4096];
        HDIR mine = HDIR_SYSTEM;
        ULONG n = 10;
        if (DosFindFirst("C:\\B\\*", &mine, 0, own, sizeof own, &n, FIL_STANDARD) == NO_ERROR)
            other = dostest::NamesInBuffer(own, n);
        DosFindClose(mine);
    });
    worker.join();
    EXPECT_THAT(other, UnorderedElementsAre("two", "three"));
    count = 1;
    EXPECT_EQ(DosFindNext(HDIR_SYSTEM, buffer, sizeof buffer, &count), ERROR_NO_MORE_FILES)
        << "this thread's search still runs on A, untouched by the worker";
    DosFindClose(HDIR_SYSTEM);
}
