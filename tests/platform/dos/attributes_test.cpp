// Attributes: read-only from the mode, hidden/system/archived from
// user.DOSATTRIB, and read-only enforced by the layer itself.
#include "dos_fixture.h"

#include "dos/file_attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

using dostest::DosTest;

namespace {

std::string XattrOf(const std::filesystem::path& path) {
    char value[64];
    const ssize_t n = lgetxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, n);
}

ULONG AttributesOf(const std::string& os2) {
    FILESTATUS3 status{};
    const APIRET rc = DosQueryPathInfo(os2.c_str(), FIL_STANDARD, &status, sizeof status);
    return rc == NO_ERROR ? status.attrFile : 0xDEAD0000 | rc;
}

APIRET SetAttributes(const std::string& os2, ULONG attributes) {
    FILESTATUS3 status{};
    status.attrFile = attributes;
    return DosSetPathInfo(os2.c_str(), FIL_STANDARD, &status, sizeof status, 0);
}

// Samba's binary form: version twice, then the version's record.
std::string SambaBlob(uint16_t version, uint32_t attributes) {
    std::string blob(4, '\0');
    blob[0] = static_cast<char>(version);
    blob[2] = static_cast<char>(version);
    if (version != 1)
        blob.append("\x01\0\0\0", 4);  // valid flags
    for (int i = 0; i < 4; ++i)
        blob.push_back(static_cast<char>(attributes >> (8 * i)));
    blob.append(32, '\0');
    return blob;
}

}  // namespace

TEST(DosAttrib, HexTextAndVersionedBlobsAreRead) {
    struct Case {
        std::string value;
        ULONG attributes;
    } cases[] = {
        {"0x20", 0x20},
        {std::string("0x6\0", 4), 0x06},
        {"0X22", 0x22},
        {SambaBlob(1, 0x24), 0x24},
        {SambaBlob(2, 0x02), 0x02},
        {SambaBlob(3, 0x20), 0x20},
        {SambaBlob(4, 0x06), 0x06},
        {SambaBlob(5, 0x21), 0x21},
        {SambaBlob(6, 0x21), 0},
        {"garbage", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::ParseDosAttrib(c.value.data(), c.value.size()), c.attributes) << c.value;
    EXPECT_EQ(dos::FormatDosAttrib(0x26), "0x26");
}

TEST_F(DosTest, AttributesComeFromModeNameAndExtendedAttribute) {
    temp().WriteFile("c/plain");
    temp().WriteFile("c/.dotfile");
    chmod(temp().WriteFile("c/locked").c_str(), 0444);
    const auto blob = SambaBlob(4, FILE_SYSTEM | FILE_ARCHIVED);
    lsetxattr(temp().WriteFile("c/samba").c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0);
    lsetxattr(temp().MakeDir("c/Hid").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
    EXPECT_EQ(AttributesOf("C:\\plain"), FILE_NORMAL);
    EXPECT_EQ(AttributesOf("C:\\.dotfile"), FILE_HIDDEN);
    EXPECT_EQ(AttributesOf("C:\\locked"), FILE_READONLY);
    EXPECT_EQ(AttributesOf("C:\\samba"), FILE_SYSTEM | FILE_ARCHIVED);
    EXPECT_EQ(AttributesOf("C:\\Hid"), FILE_DIRECTORY | FILE_HIDDEN);
    EXPECT_EQ(AttributesOf("C:\\missing"), 0xDEAD0000 | ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(AttributesOf("C:\\NoDir\\missing"), 0xDEAD0000 | ERROR_PATH_NOT_FOUND);
}

TEST_F(DosTest, SettingAttributesWritesModeAndExtendedAttribute) {
    const auto file = temp().WriteFile("c/f.txt");
    ASSERT_EQ(SetAttributes("C:\\F.TXT", FILE_READONLY | FILE_SYSTEM | FILE_ARCHIVED), NO_ERROR);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_EQ(XattrOf(file), "0x25");
    EXPECT_EQ(AttributesOf("C:\\f.txt"), FILE_READONLY | FILE_SYSTEM | FILE_ARCHIVED);

    ASSERT_EQ(SetAttributes("C:\\f.txt", FILE_HIDDEN), NO_ERROR);
    EXPECT_EQ(XattrOf(file), "0x2");
    EXPECT_EQ(AttributesOf("C:\\f.txt"), FILE_HIDDEN);
    ASSERT_EQ(SetAttributes("C:\\f.txt", FILE_NORMAL), NO_ERROR);
    EXPECT_EQ(AttributesOf("C:\\f.txt"), FILE_NORMAL);

    const auto untouched = temp().WriteFile("c/g.txt");
    ASSERT_EQ(SetAttributes("C:\\g.txt", FILE_NORMAL), NO_ERROR);
    EXPECT_EQ(XattrOf(untouched), "<none>") << "no attribute is written where none is needed";
}

TEST_F(DosTest, PathInfoSetsTheLastWriteTime) {
    const auto file = temp().WriteFile("c/stamp.txt");
    FILESTATUS3 status{};
    status.fdateLastWrite = FDATE{24, 12, 2001 - 1980};
    status.ftimeLastWrite = FTIME{10, 30, 18};
    ASSERT_EQ(DosSetPathInfo("C:\\stamp.txt", FIL_STANDARD, &status, sizeof status, 0), NO_ERROR);
    EXPECT_EQ(dostest::LastWriteOf("C:\\stamp.txt"), "2001-12-24 18:30:20");
    FILESTATUS3 read{};
    EXPECT_EQ(DosQueryPathInfo("C:\\stamp.txt", FIL_STANDARD, &read, 10), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosQueryPathInfo("C:\\stamp.txt", 3, &read, sizeof read), ERROR_INVALID_LEVEL);
}

// Runs as root in CI: the layer, not the host's permission check, refuses.
TEST_F(DosTest, ReadOnlyIsEnforcedByTheLayer) {
    temp().WriteFile("c/ro.txt", "keep");
    temp().WriteFile("c/src.txt", "new");
    temp().MakeDir("c/RoDir");
    ASSERT_EQ(SetAttributes("C:\\ro.txt", FILE_READONLY), NO_ERROR);
    ASSERT_EQ(SetAttributes("C:\\RoDir", FILE_READONLY), NO_ERROR);

    HFILE h = 0;
    ULONG action = 0;
    const ULONG openMode = OPEN_SHARE_DENYNONE;
    struct Case {
        const char* what;
        APIRET rc;
    } cases[] = {
        {"delete", DosDelete("C:\\ro.txt")},
        {"open for writing", DosOpen("C:\\ro.txt", &h, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS,
                                     openMode | OPEN_ACCESS_WRITEONLY, nullptr)},
        {"open for read-write", DosOpen("C:\\ro.txt", &h, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS,
                                        openMode | OPEN_ACCESS_READWRITE, nullptr)},
        {"replace on open", DosOpen("C:\\ro.txt", &h, &action, 0, 0, OPEN_ACTION_REPLACE_IF_EXISTS,
                                    openMode, nullptr)},
        {"replace by copy", DosCopy("C:\\src.txt", "C:\\ro.txt", DCPY_EXISTING)},
        {"append by copy", DosCopy("C:\\src.txt", "C:\\ro.txt", DCPY_EXISTING | DCPY_APPEND)},
        {"remove directory", DosDeleteDir("C:\\RoDir")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rc, ERROR_ACCESS_DENIED) << c.what;
    EXPECT_EQ(testsupport::ReadFile(C() / "ro.txt"), "keep");
    EXPECT_TRUE(std::filesystem::exists(C() / "RoDir"));

    ASSERT_EQ(
        DosOpen("C:\\ro.txt", &h, &action, 0, 0, OPEN_ACTION_OPEN_IF_EXISTS, openMode, nullptr),
        NO_ERROR)
        << "reading stays allowed";
    DosClose(h);
    ASSERT_EQ(SetAttributes("C:\\ro.txt", FILE_NORMAL), NO_ERROR);
    EXPECT_EQ(DosDelete("C:\\ro.txt"), NO_ERROR);
}

// The search converts stamps through a cache of one quarter hour; it must
// agree with a full local-time conversion, also across zone changes.
TEST(DosTimeConverter, AgreesWithLocalTimeAcrossDaylightSavingChanges) {
    const char* zones[] = {"CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0,M11.1.0", "UTC0"};
    const time_t springs[] = {1711846800 - 7200, 1710054000 - 7200, 1700000000};
    for (int z = 0; z < 3; ++z) {
        dostest::ScopedEnv tz("TZ", zones[z]);
        tzset();
        dos::TimeConverter converter;
        for (time_t t = springs[z]; t < springs[z] + 4 * 3600; t += 437) {
            FDATE fast, exact;
            FTIME fastTime, exactTime;
            converter.Convert(t, fast, fastTime);
            dos::ToFDateFTime(t, exact, exactTime);
            ASSERT_EQ(dostest::Stamp(fast, fastTime), dostest::Stamp(exact, exactTime))
                << zones[z] << " at " << t;
        }
    }
    tzset();
}
