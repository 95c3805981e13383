// The drive map, current drives and directories, and path resolution.
#include "dos_fixture.h"

#include "dos/drive_map.h"
#include "dos/name_mapping.h"
#include "dos/path_resolve.h"

#include <fstream>

using dostest::DosTest;

namespace {

std::string HostOf(const std::string& os2, dos::LastComponent last = dos::LastComponent::kLookUp) {
    dos::ResolvedPath path;
    const APIRET rc = dos::ResolveOs2Path(os2, last, path);
    return rc == NO_ERROR ? path.hostPath : "error " + std::to_string(rc);
}

std::string CurrentDir(ULONG disk) {
    BYTE buffer[CCHMAXPATH];
    ULONG size = sizeof buffer;
    const APIRET rc = DosQueryCurrentDir(disk, buffer, &size);
    return rc == NO_ERROR ? reinterpret_cast<char*>(buffer) : "error " + std::to_string(rc);
}

}  // namespace

TEST(DosNameMapping, ForbiddenCharactersRoundTripThroughPrivateUseCharacters) {
    struct Case {
        std::string host, os2;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"What?.txt", "What\xEF\x80\xBF.txt"},
        {"a\"b",
         "a\xEF\x80\xA2"
         "b"},
        {"x:y", "x\xEF\x80\xBAy"},
        {"back\\slash", "back\xEF\x81\x9Cslash"},
        {"<*|>", "\xEF\x80\xBC\xEF\x80\xAA\xEF\x81\xBC\xEF\x80\xBE"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"new\nline\t\x7F", "new\xEF\x80\x8Aline\xEF\x80\x89\xEF\x81\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dos::HostNameToOs2(c.host), c.os2) << c.host;
        EXPECT_EQ(dos::Os2NameToHost(c.os2), c.host) << c.host;
    }
    // A private-use character that stands for no forbidden one stays as it is.
    EXPECT_EQ(dos::Os2NameToHost("\xEF\x81\x81"), "\xEF\x81\x81");
}

TEST_F(DosTest, PathsResolveInsideTheDrive) {
    temp().MakeDir("c/Alpha/Beta");
    const std::string c = C().string();
    struct Case {
        const char* os2;
        std::string host;
    } cases[] = {
        {"C:\\Alpha\\Beta", c + "/Alpha/Beta"},
        {"C:/Alpha\\Beta/", c + "/Alpha/Beta"},
        {"C:\\Alpha\\.\\Beta\\..\\Beta", c + "/Alpha/Beta"},
        {"C:\\..\\..\\Alpha", c + "/Alpha"},
        {"C:\\Alpha\\..\\..\\..", c},
        {"\\alpha\\BETA", c + "/Alpha/Beta"},
        {"ALPHA\\beta\\New", c + "/Alpha/Beta/New"},
        {"D:\\x\\..\\..", D().string()},
        {"C:", c},
        {"Q:\\", "error 15"},
        {"", "error 123"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(HostOf(k.os2), k.host) << k.os2;
    EXPECT_EQ(HostOf(std::string(300, 'a')), "error 206");
}

TEST_F(DosTest, CaseIsMatchedOnlyWhereTheNameIsMissing) {
    temp().WriteFile("c/Readme.TXT", "x");
    temp().WriteFile("c/readme.txt", "y");
    EXPECT_EQ(HostOf("C:\\readme.txt"), (C() / "readme.txt").string());
    EXPECT_EQ(HostOf("C:\\README.TXT"), (C() / "Readme.TXT").string());
    EXPECT_EQ(HostOf("C:\\README.TXT", dos::LastComponent::kLiteral),
              (C() / "README.TXT").string());
}

TEST_F(DosTest, MappedNamesResolveToTheHostName) {
    temp().WriteFile("c/dir:one/What?.txt", "q");
    EXPECT_EQ(HostOf("C:\\dir\xEF\x80\xBAone\\What\xEF\x80\xBF.txt"),
              (C() / "dir:one/What?.txt").string());
    EXPECT_EQ(dos::HostToOs2Path((C() / "dir:one/What?.txt").string()),
              "C:\\dir\xEF\x80\xBAone\\What\xEF\x80\xBF.txt");
    EXPECT_EQ(dos::HostToOs2Path(C().string()), "C:\\");
    EXPECT_EQ(dos::HostToOs2Path((D() / "x/../y/").string()), "D:\\y");
    EXPECT_EQ(dos::HostToOs2Path("/definitely/not/mapped"), std::nullopt);
}

TEST_F(DosTest, CurrentDriveAndDirectoriesAreKeptPerDrive) {
    temp().MakeDir("c/Work/Sub");
    temp().MakeDir("d/Other");
    ULONG disk = 0, map = 0;
    ASSERT_EQ(DosQueryCurrentDisk(&disk, &map), NO_ERROR);
    EXPECT_EQ(disk, 3u);
    EXPECT_EQ(map, (1u << 2) | (1u << 3));
    EXPECT_EQ(CurrentDir(0), "");

    EXPECT_EQ(DosSetCurrentDir("work\\SUB"), NO_ERROR);
    EXPECT_EQ(CurrentDir(3), "Work\\Sub");
    EXPECT_EQ(DosSetCurrentDir("D:\\Other"), NO_ERROR);
    EXPECT_EQ(CurrentDir(0), "Work\\Sub") << "setting D:'s directory keeps the current drive";
    EXPECT_EQ(DosSetDefaultDisk(4), NO_ERROR);
    EXPECT_EQ(CurrentDir(0), "Other");
    EXPECT_EQ(HostOf("file"), (D() / "Other/file").string());
    EXPECT_EQ(HostOf("C:file"), (C() / "Work/Sub/file").string());

    EXPECT_EQ(DosSetDefaultDisk(5), ERROR_INVALID_DRIVE);
    EXPECT_EQ(DosSetCurrentDir("C:\\Missing"), ERROR_PATH_NOT_FOUND);
    BYTE tiny[2];
    ULONG size = sizeof tiny;
    EXPECT_EQ(DosQueryCurrentDir(0, tiny, &size), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(size, 6u);
}

TEST_F(DosTest, StartDriveAndDirectoryComeFromTheWorkingDirectory) {
    std::filesystem::create_directories(D() / "Start/Here");
    std::filesystem::current_path(D() / "Start/Here");
    MapDrives("C=" + C().string() + ";D=" + D().string());
    ULONG disk = 0, map = 0;
    DosQueryCurrentDisk(&disk, &map);
    EXPECT_EQ(disk, 4u);
    EXPECT_EQ(CurrentDir(0), "Start\\Here");
    EXPECT_EQ(dos::CurrentHostDirectory(), (D() / "Start/Here").string());
}

TEST_F(DosTest, DriveMapComesFromEnvironmentThenDrivesFileThenDefault) {
    const auto config = temp().path() / "config/brevanto";
    std::filesystem::create_directories(config);
    std::ofstream(config / "drives")
        << "# my drives\n"
        << "E: \"" << D().string() << "\" removable label=\"MY DISK\"\n"
        << "F " << C().string() << "\n"
        << "bad line\n";
    unsetenv("BREVANTO_DRIVES");
    dos::ReloadDriveMap();
    auto table = dos::CurrentDriveTable();
    ASSERT_EQ(table->drives.size(), 2u);
    EXPECT_EQ(table->source, dos::DriveMapSource::kDrivesFile);
    EXPECT_EQ(table->drives[0].letter, 'E');
    EXPECT_TRUE(table->drives[0].removable);
    EXPECT_EQ(table->drives[0].label, "MY DISK");
    EXPECT_EQ(table->drives[1].hostRoot, C().string());

    std::filesystem::remove(config / "drives");
    dos::ReloadDriveMap();
    table = dos::CurrentDriveTable();
    EXPECT_EQ(table->source, dos::DriveMapSource::kDefault);
    ASSERT_NE(table->Find('C'), nullptr);
    EXPECT_EQ(table->Find('C')->hostRoot, "/");

    MapDrives("c=" + C().string() + ";X=" + D().string() + ":removable:label=DATA;junk");
    EXPECT_EQ(dos::DriveMapEnvironmentValue(),
              "C=" + C().string() + ";X=" + D().string() + ":removable:label=DATA");
    const auto parsed = dos::ParseDriveEnvironment(dos::DriveMapEnvironmentValue());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->drives.size(), 2u);
    EXPECT_FALSE(dos::ParseDriveEnvironment("nonsense"));
}

// A directory or label holding the value's own separators is named in double
// quotes, and the value handed to children quotes it again.
TEST_F(DosTest, DriveEnvironmentQuotesPathsHoldingSeparators) {
    struct Case {
        std::string value;
        std::string root;
        bool removable;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"D=\"/x/a:b\"", "/x/a:b", false, std::nullopt},
        {"D=\"/x/a;b\":removable", "/x/a;b", true, std::nullopt},
        {"D=/x/\"a:b\"/c:label=\"A:B\"", "/x/a:b/c", false, "A:B"},
        {"D=/x/a:b", "/x/a", false, std::nullopt},  // unquoted, ":" ends the directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const auto parsed = dos::ParseDriveEnvironment(c.value);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(parsed->drives.size(), 1u);
        EXPECT_EQ(parsed->drives[0].hostRoot, c.root);
        EXPECT_EQ(parsed->drives[0].removable, c.removable);
        EXPECT_EQ(parsed->drives[0].label, c.label);
    }

    const auto odd = temp().path() / "a:b;c";
    std::filesystem::create_directories(odd / "sub");
    MapDrives("D=\"" + odd.string() + "\":label=\"X;Y\"");
    EXPECT_EQ(HostOf("D:\\sub"), (odd / "sub").string());
    const auto again = dos::ParseDriveEnvironment(dos::DriveMapEnvironmentValue());
    ASSERT_TRUE(again);
    ASSERT_EQ(again->drives.size(), 1u);
    EXPECT_EQ(again->drives[0].hostRoot, odd.string());
    EXPECT_EQ(again->drives[0].label, "X;Y");
}

TEST_F(DosTest, RemovableDriveWithoutMediumIsNotReady) {
    MapDrives("C=" + C().string() + ";A=" + D().string() + ":removable");
    const auto a = dos::FindDrive('A');
    ASSERT_TRUE(a);
    EXPECT_FALSE(dos::IsDriveReady(*a)) << "a plain directory is not a mounted medium";
    EXPECT_TRUE(dos::IsDriveReady(*dos::FindDrive('C')));
    MapDrives("C=" + C().string() + ";B=" + (temp().path() / "gone").string());
    EXPECT_FALSE(dos::IsDriveReady(*dos::FindDrive('B')));

    dostest::TmpfsMount medium(D(), "size=64k");
    if (!medium.mounted())
        GTEST_SKIP() << "mounting a tmpfs was refused";
    MapDrives("C=" + C().string() + ";A=" + D().string() + ":removable");
    EXPECT_TRUE(dos::IsDriveReady(*dos::FindDrive('A')));
}
