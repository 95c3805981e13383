// Delete, directories, move, odd names, error codes.
#include "dos_fixture.h"

#include "dos/errno_map.h"

#include <cerrno>

using dostest::DosTest;

TEST_F(DosTest, DeletingALinkRemovesOnlyTheLink) {
    temp().WriteFile("c/Target/keep.txt", "k");
    temp().WriteFile("c/file.txt", "f");
    std::filesystem::create_symlink(C() / "Target", C() / "DirLink");
    std::filesystem::create_symlink(C() / "file.txt", C() / "FileLink");
    EXPECT_EQ(DosDeleteDir("C:\\DirLink"), NO_ERROR);
    EXPECT_EQ(DosDelete("C:\\FileLink"), NO_ERROR);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(C() / "DirLink")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(C() / "FileLink")));
    EXPECT_EQ(testsupport::ReadFile(C() / "Target/keep.txt"), "k");
    EXPECT_EQ(testsupport::ReadFile(C() / "file.txt"), "f");
    std::filesystem::create_symlink(C() / "gone", C() / "Dangling");
    EXPECT_EQ(DosDelete("C:\\Dangling"), NO_ERROR);
}

TEST_F(DosTest, DirectoriesAreCreatedAndRemoved) {
    EXPECT_EQ(DosCreateDir("C:\\New", nullptr), NO_ERROR);
    EXPECT_EQ(DosCreateDir("C:\\NEW", nullptr), NO_ERROR) << "a created name is taken as written";
    EXPECT_EQ(DosCreateDir("C:\\New", nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosCreateDir("C:\\No\\Deeper", nullptr), ERROR_PATH_NOT_FOUND);
    temp().WriteFile("c/Full/x");
    struct Case {
        const char* path;
        APIRET rc;
    } cases[] = {
        {"C:\\Full", ERROR_ACCESS_DENIED},
        {"C:\\Full\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\Nothing", ERROR_PATH_NOT_FOUND},
        {"C:\\", ERROR_ACCESS_DENIED},
        {"C:\\new", NO_ERROR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosDeleteDir(c.path), c.rc) << c.path;
    EXPECT_EQ(DosDelete("C:\\Full"), ERROR_ACCESS_DENIED) << "DosDelete takes files only";
    EXPECT_EQ(DosDelete("C:\\Full\\nothing"), ERROR_FILE_NOT_FOUND);

    temp().MakeDir("c/Here");
    ASSERT_EQ(DosSetCurrentDir("C:\\Here"), NO_ERROR);
    EXPECT_EQ(DosDeleteDir("C:\\Here"), ERROR_CURRENT_DIRECTORY);
}

TEST_F(DosTest, MoveRenamesWithinADriveOnly) {
    temp().WriteFile("c/a.txt", "A");
    temp().WriteFile("c/b.txt", "B");
    temp().MakeDir("c/Sub");
    EXPECT_EQ(DosMove("C:\\a.txt", "C:\\b.txt"), ERROR_ACCESS_DENIED) << "never replaces";
    EXPECT_EQ(DosMove("C:\\a.txt", "D:\\a.txt"), ERROR_NOT_SAME_DEVICE);
    EXPECT_EQ(DosMove("C:\\missing", "C:\\x"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosMove("C:\\a.txt", "C:\\NoDir\\a.txt"), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(DosMove("C:\\Sub", "C:\\Sub\\Inner"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(DosMove("C:\\a.txt", "\\Sub\\moved.txt"), NO_ERROR);
    EXPECT_EQ(testsupport::ReadFile(C() / "Sub/moved.txt"), "A");
    EXPECT_EQ(DosMove("C:\\Sub\\moved.txt", "C:\\Sub\\MOVED.TXT"), NO_ERROR) << "a change of case";
    EXPECT_TRUE(std::filesystem::exists(C() / "Sub/MOVED.TXT"));
    EXPECT_FALSE(std::filesystem::exists(C() / "Sub/moved.txt"));
}

// Files named with characters OS/2 names cannot hold work as themselves.
TEST_F(DosTest, OddNamesAreOpenedCopiedRenamedAndDeletedAsThemselves) {
    const std::string os2[] = {"What\xEF\x80\xBF.txt",
                               "a\xEF\x80\xA2"
                               "b",
                               "x\xEF\x80\xBAy", "back\xEF\x81\x9Cslash"};
    const std::string host[] = {"What?.txt", "a\"b", "x:y", "back\\slash"};
    for (int i = 0; i < 4; ++i)
        temp().WriteFile("c/" + host[i], host[i]);
    temp().WriteFile("c/What.txt", "decoy");
    for (int i = 0; i < 4; ++i) {
        const std::string from = "C:\\" + os2[i];
        HFILE h;
        ULONG action;
        ASSERT_EQ(DosOpen(from.c_str(), &h, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS,
                          OPEN_SHARE_DENYNONE, nullptr),
                  NO_ERROR)
            << host[i];
        char buffer[32] = {};
        ULONG got = 0;
        DosRead(h, buffer, sizeof buffer, &got);
        DosClose(h);
        EXPECT_EQ(std::string(buffer, got), host[i]);
        EXPECT_EQ(DosCopy(from.c_str(), ("D:\\" + os2[i]).c_str(), 0), NO_ERROR) << host[i];
        EXPECT_EQ(testsupport::ReadFile(D() / host[i]), host[i]);
        EXPECT_EQ(DosMove(from.c_str(), ("C:\\renamed-" + os2[i]).c_str()), NO_ERROR) << host[i];
        EXPECT_EQ(testsupport::ReadFile(C() / ("renamed-" + host[i])), host[i]);
        EXPECT_EQ(DosDelete(("C:\\renamed-" + os2[i]).c_str()), NO_ERROR) << host[i];
        EXPECT_FALSE(std::filesystem::exists(C() / ("renamed-" + host[i])));
    }
    EXPECT_EQ(testsupport::ReadFile(C() / "What.txt"), "decoy");

    // A wildcard never names a host file that happens to be called so.
    temp().WriteFile("c/*.tmp", "star");
    FILESTATUS3 status{};
    struct Case {
        const char* what;
        APIRET rc;
    } cases[] = {
        {"delete", DosDelete("C:\\*.tmp")},
        {"copy", DosCopy("C:\\*.tmp", "D:\\x", 0)},
        {"move", DosMove("C:\\*.tmp", "C:\\x")},
        {"path info", DosSetPathInfo("C:\\*.tmp", FIL_STANDARD, &status, sizeof status, 0)},
        {"create directory", DosCreateDir("C:\\a|b", nullptr)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, ERROR_INVALID_NAME) << c.what;
    EXPECT_EQ(testsupport::ReadFile(C() / "*.tmp"), "star");
    EXPECT_EQ(DosDelete("C:\\\xEF\x80\xAA.tmp"), NO_ERROR) << "its mapped name reaches it";
}

TEST(DosErrnoMap, HostErrorsBecomeOs2Codes) {
    struct Case {
        int err;
        APIRET rc;
    } cases[] = {
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EEXIST, ERROR_ACCESS_DENIED},
        {ENOTEMPTY, ERROR_ACCESS_DENIED},
        {ENOSPC, ERROR_DISK_FULL},
        {EDQUOT, ERROR_DISK_FULL},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EROFS, ERROR_WRITE_PROTECT},
        {EBUSY, ERROR_SHARING_VIOLATION},
        {ENOTSUP, ERROR_EAS_NOT_SUPPORTED},
        {EXDEV, ERROR_NOT_SAME_DEVICE},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ENOMEDIUM, ERROR_NOT_READY},
        {EHOSTDOWN, ERROR_GEN_FAILURE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::ApiretFromErrno(c.err), c.rc) << c.err;
    EXPECT_EQ(dos::ApiretFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(dos::ApiretFromErrno(ENOENT, dos::MissingMeans::kPathNotFound), ERROR_PATH_NOT_FOUND);
}

TEST_F(DosTest, OverLongNamesAreReportedAsSuch) {
    const std::string longName = "C:\\" + std::string(250, 'n');
    EXPECT_EQ(DosCreateDir((longName + "\\" + std::string(20, 'm')).c_str(), nullptr),
              ERROR_FILENAME_EXCED_RANGE);
    temp().WriteFile("c/short.txt");
    EXPECT_EQ(DosCopy("C:\\short.txt", ("D:\\" + std::string(256, 'x')).c_str(), 0),
              ERROR_FILENAME_EXCED_RANGE);
}
