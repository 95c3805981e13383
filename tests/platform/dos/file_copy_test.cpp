// DosCopy: what it copies, when it refuses, and that a failure never costs data.
#include "dos_fixture.h"

#include "dos/fault_injection.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

using dostest::DosTest;

namespace {

std::vector<std::string> DirectoryNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(DosTest, CopyTakesDataExtendedAttributesModeAndLastWriteTime) {
    const auto source = temp().WriteFile("c/source.dat", std::string(100000, 'z'));
    lsetxattr(source.c_str(), "user.DOSATTRIB", "0x20", 4, 0);
    lsetxattr(source.c_str(), "user.comment", "hello", 5, 0);
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, source.c_str(), times, 0);
    chmod(source.c_str(), 0640);

    ASSERT_EQ(DosCopy("C:\\source.dat", "D:\\copy.dat", 0), NO_ERROR);
    const auto target = D() / "copy.dat";
    EXPECT_EQ(testsupport::ReadFile(target), std::string(100000, 'z'));
    char value[16] = {};
    EXPECT_EQ(lgetxattr(target.c_str(), "user.comment", value, sizeof value), 5);
    EXPECT_STREQ(value, "hello");
    struct stat st;
    stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(DirectoryNames(D()), std::vector<std::string>{"copy.dat"})
        << "nothing left beside it";
}

TEST_F(DosTest, CopyOptionsDecideAboutAnExistingTarget) {
    temp().WriteFile("c/a.txt", "AAA");
    temp().WriteFile("c/b.txt", "BBB");
    EXPECT_EQ(DosCopy("C:\\a.txt", "C:\\b.txt", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(testsupport::ReadFile(C() / "b.txt"), "BBB");
    EXPECT_EQ(DosCopy("C:\\a.txt", "C:\\B.TXT", DCPY_EXISTING), NO_ERROR) << "found ignoring case";
    EXPECT_EQ(testsupport::ReadFile(C() / "b.txt"), "AAA");
    EXPECT_FALSE(std::filesystem::exists(C() / "B.TXT"));
    EXPECT_EQ(DosCopy("C:\\a.txt", "C:\\b.txt", DCPY_EXISTING | DCPY_APPEND), NO_ERROR);
    EXPECT_EQ(testsupport::ReadFile(C() / "b.txt"), "AAAAAA");
    EXPECT_EQ(DosCopy("C:\\a.txt", "C:\\new.txt", DCPY_APPEND), NO_ERROR)
        << "append to nothing creates";
    EXPECT_EQ(testsupport::ReadFile(C() / "new.txt"), "AAA");
    EXPECT_EQ(DosCopy("C:\\a.txt", "C:\\b.txt", 0x80), ERROR_INVALID_PARAMETER);
}

TEST_F(DosTest, CopyRefusesWhatItCannotDo) {
    temp().WriteFile("c/a.txt", "AAA");
    temp().MakeDir("c/Dir");
    mkfifo((C() / "pipe").c_str(), 0644);
    struct Case {
        const char* from;
        const char* to;
        APIRET rc;
    } cases[] = {
        {"C:\\missing.txt", "D:\\x", ERROR_FILE_NOT_FOUND},
        {"C:\\NoDir\\a.txt", "D:\\x", ERROR_PATH_NOT_FOUND},
        {"C:\\a.txt", "D:\\NoDir\\a.txt", ERROR_PATH_NOT_FOUND},
        {"C:\\a.txt", "C:\\Dir", ERROR_ACCESS_DENIED},
        {"C:\\Dir", "D:\\Dir", ERROR_ACCESS_DENIED},
        {"C:\\pipe", "D:\\pipe", ERROR_ACCESS_DENIED},
        {"C:\\a.txt", "Q:\\a.txt", ERROR_INVALID_DRIVE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosCopy(c.from, c.to, DCPY_EXISTING), c.rc) << c.from << " -> " << c.to;
}

TEST_F(DosTest, CopyOntoItselfIsRefusedAndChangesNothing) {
    temp().WriteFile("c/Shared/self.txt", "original");
    // E: reaches the same directory as C:\Shared.
    MapDrives("C=" + C().string() + ";D=" + D().string() + ";E=" + (C() / "Shared").string());
    for (ULONG options : {0u, ULONG{DCPY_EXISTING}, ULONG{DCPY_EXISTING | DCPY_APPEND}}) {
        EXPECT_EQ(DosCopy("C:\\Shared\\self.txt", "C:\\SHARED\\SELF.TXT", options),
                  ERROR_ACCESS_DENIED);
        EXPECT_EQ(DosCopy("C:\\Shared\\self.txt", "E:\\self.txt", options), ERROR_ACCESS_DENIED);
    }
    std::filesystem::create_hard_link(C() / "Shared/self.txt", C() / "hardlink.txt");
    EXPECT_EQ(DosCopy("C:\\hardlink.txt", "C:\\Shared\\self.txt", DCPY_EXISTING),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(testsupport::ReadFile(C() / "Shared/self.txt"), "original");
}

TEST_F(DosTest, FailedCopyKeepsTheOldTargetAndLeavesNoPartialFile) {
    temp().WriteFile("c/new.txt", std::string(70000, 'n'));
    temp().WriteFile("d/old.txt", "old content");
    const dos::FaultPoint points[] = {dos::FaultPoint::kCopyRead, dos::FaultPoint::kCopyWrite,
                                      dos::FaultPoint::kCopyCommit};
    const APIRET expected[] = {ERROR_READ_FAULT, ERROR_WRITE_FAULT, ERROR_WRITE_FAULT};
    for (int i = 0; i < 3; ++i) {
        dos::InjectFault(points[i], EIO);
        EXPECT_EQ(DosCopy("C:\\new.txt", "D:\\old.txt", DCPY_EXISTING), expected[i]) << i;
        EXPECT_EQ(testsupport::ReadFile(D() / "old.txt"), "old content") << i;
        dos::InjectFault(points[i], EIO);
        EXPECT_EQ(DosCopy("C:\\new.txt", "D:\\fresh.txt", 0), expected[i]) << i;
        EXPECT_EQ(DirectoryNames(D()), std::vector<std::string>{"old.txt"}) << i;
    }
    dos::InjectFault(dos::FaultPoint::kCopyWrite, ENOSPC);
    EXPECT_EQ(DosCopy("C:\\new.txt", "D:\\old.txt", DCPY_EXISTING | DCPY_APPEND), ERROR_DISK_FULL);
    EXPECT_EQ(testsupport::ReadFile(D() / "old.txt"), "old content");
}

TEST_F(DosTest, CopyOntoAFullDiskFailsCleanly) {
    dostest::TmpfsMount small(D(), "size=64k");
    if (!small.mounted())
        GTEST_SKIP() << "mounting a tmpfs was refused";
    temp().WriteFile("c/big.bin", std::string(200000, 'b'));
    temp().WriteFile("d/old.bin", "previous");
    EXPECT_EQ(DosCopy("C:\\big.bin", "D:\\old.bin", DCPY_EXISTING), ERROR_DISK_FULL);
    EXPECT_EQ(testsupport::ReadFile(D() / "old.bin"), "previous");
    EXPECT_EQ(DosCopy("C:\\big.bin", "D:\\new.bin", 0), ERROR_DISK_FULL);
    EXPECT_EQ(DirectoryNames(D()), std::vector<std::string>{"old.bin"});
}

TEST_F(DosTest, ReadOnlyDriveRefusesWrites) {
    dostest::TmpfsMount readOnly(D(), "size=64k");
    if (!readOnly.mounted())
        GTEST_SKIP() << "mounting a tmpfs was refused";
    temp().WriteFile("d/there.txt", "x");
    if (mount(nullptr, D().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "remounting read-only was refused";
    temp().WriteFile("c/a.txt", "a");
    EXPECT_EQ(DosCopy("C:\\a.txt", "D:\\a.txt", 0), ERROR_WRITE_PROTECT);
    EXPECT_EQ(DosDelete("D:\\there.txt"), ERROR_WRITE_PROTECT);
    EXPECT_EQ(DosCreateDir("D:\\New", nullptr), ERROR_WRITE_PROTECT);
}

// A link is copied as the link itself, never as what it points at; appending
// reads through it.
TEST_F(DosTest, CopyOfALinkMakesTheSameLink) {
    temp().WriteFile("c/data/file.txt", "DATA");
    std::filesystem::create_directory_symlink("data", C() / "dirlink");
    std::filesystem::create_symlink("data/file.txt", C() / "filelink");
    temp().WriteFile("d/old", "OLD");

    EXPECT_EQ(DosCopy("C:\\dirlink", "D:\\dirlink", 0), NO_ERROR);
    EXPECT_EQ(std::filesystem::read_symlink(D() / "dirlink"), "data");
    EXPECT_EQ(DosCopy("C:\\filelink", "D:\\old", 0), ERROR_ACCESS_DENIED);
    EXPECT_EQ(testsupport::ReadFile(D() / "old"), "OLD");
    EXPECT_EQ(DosCopy("C:\\filelink", "D:\\old", DCPY_EXISTING), NO_ERROR);
    EXPECT_EQ(std::filesystem::read_symlink(D() / "old"), "data/file.txt");
    EXPECT_EQ(DosCopy("C:\\filelink", "D:\\joined", DCPY_APPEND), NO_ERROR);
    EXPECT_FALSE(std::filesystem::is_symlink(D() / "joined"));
    EXPECT_EQ(testsupport::ReadFile(D() / "joined"), "DATA");
    EXPECT_EQ(DirectoryNames(D()), (std::vector<std::string>{"dirlink", "joined", "old"}));
}

TEST_F(DosTest, SyncFileSystemReportsItsFailure) {
    temp().WriteFile("c/a.txt", "A");
    EXPECT_EQ(DosSyncFileSystem("C:\\a.txt"), NO_ERROR);
    EXPECT_EQ(DosSyncFileSystem("C:\\"), NO_ERROR);
    EXPECT_EQ(DosSyncFileSystem("C:\\missing"), ERROR_FILE_NOT_FOUND);
    dos::InjectFault(dos::FaultPoint::kSyncFileSystem, EIO);
    EXPECT_EQ(DosSyncFileSystem("C:\\"), ERROR_WRITE_FAULT);
}
