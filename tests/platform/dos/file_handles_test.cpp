// DosOpen and the calls on file handles.
#include "dos_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

using dostest::DosTest;

namespace {

constexpr ULONG kOpenOrCreate = OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW;
constexpr ULONG kReadWrite = OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE;

APIRET Open(const char* name, ULONG flags, ULONG mode, HFILE& h, ULONG& action) {
    return DosOpen(name, &h, &action, 0, FILE_NORMAL, flags, mode, nullptr);
}

std::string ReadAll(HFILE h) {
    char buffer[256];
    ULONG got = 0;
    DosRead(h, buffer, sizeof buffer, &got);
    return std::string(buffer, got);
}

}  // namespace

TEST_F(DosTest, OpenActionsFollowTheFlags) {
    temp().WriteFile("c/exists.txt", "data");
    struct Case {
        const char* name;
        ULONG flags;
        APIRET rc;
        ULONG action;
        const char* hostName;
        const char* contentAfter;  // nullptr: the file is absent afterwards
    } cases[] = {
        {"C:\\exists.txt", OPEN_ACTION_OPEN_IF_EXISTS, NO_ERROR, FILE_EXISTED, "exists.txt",
         "data"},
        {"C:\\exists.txt", OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
         ERROR_OPEN_FAILED, 0, "exists.txt", "data"},
        {"C:\\new.txt", OPEN_ACTION_OPEN_IF_EXISTS, ERROR_FILE_NOT_FOUND, 0, "new.txt", nullptr},
        {"C:\\NoDir\\new.txt", kOpenOrCreate, ERROR_PATH_NOT_FOUND, 0, "NoDir/new.txt", nullptr},
        {"C:\\new.txt", kOpenOrCreate, NO_ERROR, FILE_CREATED, "new.txt", ""},
        {"C:\\EXISTS.TXT", OPEN_ACTION_REPLACE_IF_EXISTS, NO_ERROR, FILE_TRUNCATED, "exists.txt",
         ""},
    };
    for (const auto& c : cases) {
        HFILE h = 0;
        ULONG action = 0;
        EXPECT_EQ(Open(c.name, c.flags, kReadWrite, h, action), c.rc) << c.name;
        EXPECT_EQ(action, c.action) << c.name;
        if (c.rc == NO_ERROR)
            DosClose(h);
        const auto host = C() / c.hostName;
        if (c.contentAfter)
            EXPECT_EQ(testsupport::ReadFile(host), c.contentAfter) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(host)) << c.name;
    }
    HFILE h;
    ULONG action;
    EXPECT_EQ(Open("C:\\x", kOpenOrCreate, OPEN_ACCESS_READWRITE, h, action),
              ERROR_INVALID_PARAMETER)
        << "a share mode is required";
    EXPECT_EQ(Open("C:\\x", kOpenOrCreate, 3 | OPEN_SHARE_DENYNONE, h, action),
              ERROR_INVALID_ACCESS);
}

TEST_F(DosTest, ReadWriteSeekAndAppendLikeTheAppendCommand) {
    temp().WriteFile("c/log.txt", "first\n");
    HFILE h;
    ULONG action;
    ASSERT_EQ(Open("C:\\log.txt", kOpenOrCreate, kReadWrite | OPEN_FLAGS_WRITE_THROUGH, h, action),
              NO_ERROR);
    ULONGLONG at = 0;
    ASSERT_EQ(DosSetFilePtr(h, 0, FILE_END, &at), NO_ERROR);
    EXPECT_EQ(at, 6u);
    ULONG written = 0;
    ASSERT_EQ(DosWrite(h, "second\n", 7, &written), NO_ERROR);
    EXPECT_EQ(written, 7u);
    ASSERT_EQ(DosSetFilePtr(h, -7, FILE_CURRENT, &at), NO_ERROR);
    EXPECT_EQ(ReadAll(h), "second\n");
    EXPECT_EQ(DosSetFilePtr(h, -100, FILE_END, &at), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(DosSetFilePtr(h, 0, FILE_CURRENT, &at), NO_ERROR);
    EXPECT_EQ(at, 13u) << "a refused seek leaves the pointer where it was";
    ULONG got = 5;
    char byte;
    EXPECT_EQ(DosRead(h, &byte, 1, &got), NO_ERROR);
    EXPECT_EQ(got, 0u) << "end of file reads nothing";
    EXPECT_EQ(DosClose(h), NO_ERROR);
    EXPECT_EQ(testsupport::ReadFile(C() / "log.txt"), "first\nsecond\n");
    EXPECT_EQ(DosClose(h), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosWrite(h, "x", 1, &written), ERROR_INVALID_HANDLE);
}

TEST_F(DosTest, ShareModesAreHonouredWithinTheProcess) {
    temp().WriteFile("c/shared.txt", "s");
    struct Case {
        ULONG first, second;
        APIRET rc;
    } cases[] = {
        {OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE,
         NO_ERROR},
        {OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE, OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE,
         ERROR_SHARING_VIOLATION},
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYREADWRITE,
         OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, ERROR_SHARING_VIOLATION},
        {OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE,
         ERROR_SHARING_VIOLATION},
        {OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE, OPEN_ACCESS_READONLY | OPEN_SHARE_DENYWRITE,
         NO_ERROR},
    };
    for (const auto& c : cases) {
        HFILE a, b;
        ULONG action;
        ASSERT_EQ(Open("C:\\shared.txt", OPEN_ACTION_OPEN_IF_EXISTS, c.first, a, action), NO_ERROR);
        EXPECT_EQ(Open("C:\\shared.txt", OPEN_ACTION_OPEN_IF_EXISTS, c.second, b, action), c.rc)
            << std::hex << c.first << " then " << c.second;
        if (c.rc == NO_ERROR)
            DosClose(b);
        DosClose(a);
    }
}

TEST_F(DosTest, FileInfoSetsTheLastWriteTimeThroughAHandle) {
    temp().WriteFile("c/t.txt", "t");
    HFILE h;
    ULONG action;
    ASSERT_EQ(Open("C:\\t.txt", OPEN_ACTION_OPEN_IF_EXISTS,
                   OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYWRITE, h, action),
              NO_ERROR);
    FILESTATUS3 status{};
    ASSERT_EQ(DosQueryFileInfo(h, FIL_STANDARD, &status, sizeof status), NO_ERROR);
    EXPECT_EQ(status.cbFile, 1u);
    status.fdateLastWrite = FDATE{5, 3, 19};
    status.ftimeLastWrite = FTIME{0, 7, 14};
    ASSERT_EQ(DosSetFileInfo(h, FIL_STANDARD, &status, sizeof status), NO_ERROR);
    DosClose(h);
    EXPECT_EQ(dostest::LastWriteOf("C:\\t.txt"), "1999-03-05 14:07:00");
}

TEST_F(DosTest, DupHandleMakesNewHandlesAndReplacesStandardOnes) {
    temp().WriteFile("c/in.txt", "from the file");
    HFILE h;
    ULONG action;
    ASSERT_EQ(Open("C:\\in.txt", OPEN_ACTION_OPEN_IF_EXISTS,
                   OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, h, action),
              NO_ERROR);
    HFILE copy = kDupNewHandle;
    ASSERT_EQ(DosDupHandle(h, &copy), NO_ERROR);
    EXPECT_NE(copy, h);
    EXPECT_EQ(ReadAll(copy), "from the file");
    DosClose(copy);

    // Standard input and output, as a started program's are redirected.
    const int savedIn = dup(0), savedOut = dup(1);
    HFILE zero = 0;
    ASSERT_EQ(DosDupHandle(h, &zero), NO_ERROR);
    EXPECT_EQ(zero, 0u);
    HFILE out;
    ASSERT_EQ(Open("C:\\out.txt", kOpenOrCreate, kReadWrite, out, action), NO_ERROR);
    HFILE one = 1;
    ASSERT_EQ(DosDupHandle(out, &one), NO_ERROR);
    ULONG written;
    DosWrite(1, "to standard output", 18, &written);
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    close(savedIn);
    close(savedOut);
    DosClose(out);
    DosClose(h);
    EXPECT_EQ(testsupport::ReadFile(C() / "out.txt"), "to standard output");
    HFILE bad = kDupNewHandle;
    EXPECT_EQ(DosDupHandle(9999, &bad), ERROR_INVALID_HANDLE);
}
