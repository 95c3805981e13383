// The Prf calls on real files: the read contracts, removal, failures.
#include "prf_test_environment.h"

#include <os2.h>

#include <sys/stat.h>

#include <cstring>
#include <set>

namespace {

class PrfApi : public PrfTestEnvironment {
  protected:
    void SetUp() override {
        PrfTestEnvironment::SetUp();
        hini_ = PrfOpenProfile(0, "Test.ini");
        ASSERT_NE(hini_, NULLHANDLE);
    }
    void TearDown() override {
        PrfCloseProfile(hini_);
        PrfTestEnvironment::TearDown();
    }

    std::set<std::string> FileNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp_.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    HINI hini_ = NULLHANDLE;
};

struct StringReadCase {
    const char* name;
    const char* stored;  // null: the key is missing
    ULONG bufferSize;
    ULONG expectedReturn;
    std::string expectedText;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StringReadCase& c, std::ostream* os) {
    *os << c.name;
}

class PrfStringRead : public PrfApi, public ::testing::WithParamInterface<StringReadCase> {};

TEST_P(PrfStringRead, CountsTheZeroCutsAtBufferSizeMinusOneAndClearsFirst) {
    const StringReadCase& c = GetParam();
    if (c.stored) {
        ASSERT_TRUE(PrfWriteProfileString(hini_, "App", "Key", c.stored));
    }
    char buffer[32];
    std::memset(buffer, 'X', sizeof buffer);
    ULONG got = PrfQueryProfileString(hini_, "App", "Key", nullptr, buffer, c.bufferSize);
    EXPECT_EQ(got, c.expectedReturn);
    EXPECT_EQ(std::string(buffer), c.expectedText);
    EXPECT_EQ(buffer[c.bufferSize], 'X') << "wrote past the buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Contract, PrfStringRead,
    ::testing::Values(StringReadCase{"Missing", nullptr, 10, 0, ""},
                      StringReadCase{"Empty", "", 10, 1, ""},
                      StringReadCase{"Short", "C:\\OS2", 10, 7, "C:\\OS2"},
                      StringReadCase{"ExactlyFits", "123456789", 10, 10, "123456789"},
                      StringReadCase{"OneTooLong", "1234567890", 10, 10, "123456789"},
                      StringReadCase{"FarTooLong", "12345678901234567890", 5, 5, "1234"},
                      StringReadCase{"BufferOfOne", "abc", 1, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrfApi, DefaultStandsInForAMissingKeyOnly) {
    char buffer[16];
    EXPECT_EQ(PrfQueryProfileString(hini_, "App", "Key", "dflt", buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "dflt");
    PrfWriteProfileString(hini_, "App", "Key", "");
    EXPECT_EQ(PrfQueryProfileString(hini_, "App", "Key", "dflt", buffer, sizeof buffer), 1u);
    EXPECT_STREQ(buffer, "");
}

TEST_F(PrfApi, SizesAndDataOfStringsAndBlocks) {
    const BYTE block[] = {0x37, 0, 0, 0, 0xFF};
    ASSERT_TRUE(PrfWriteProfileData(hini_, "App", "Block", block, sizeof block));
    ASSERT_TRUE(PrfWriteProfileString(hini_, "App", "Text", "abc"));

    ULONG size = 0;
    ASSERT_TRUE(PrfQueryProfileSize(hini_, "App", "Block", &size));
    EXPECT_EQ(size, 5u);
    ASSERT_TRUE(PrfQueryProfileSize(hini_, "App", "Text", &size));
    EXPECT_EQ(size, 4u) << "a string counts its zero";
    EXPECT_FALSE(PrfQueryProfileSize(hini_, "App", "Missing", &size));
    EXPECT_EQ(size, 0u);

    BYTE out[8] = {};
    ULONG length = sizeof out;
    ASSERT_TRUE(PrfQueryProfileData(hini_, "App", "Block", out, &length));
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(std::memcmp(out, block, 5), 0);

    ULONG small = 0;
    length = sizeof small;
    EXPECT_FALSE(PrfQueryProfileData(hini_, "App", "Block", &small, &length));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(small, 0x37u) << "a block too big for the buffer is cut, not dropped";

    char text[8] = {};
    EXPECT_EQ(PrfQueryProfileString(hini_, "App", "Block", nullptr, text, sizeof text), 2u)
        << "a block read as a string ends at its first zero byte";
    EXPECT_STREQ(text, "7");
}

TEST_F(PrfApi, NullBlockRemovesTheKeyAndNullKeyTheApplication) {
    PrfWriteProfileString(hini_, "App", "A", "1");
    PrfWriteProfileString(hini_, "App", "B", "2");
    PrfWriteProfileString(hini_, "Other", "C", "3");
    ULONG size = 0;

    ASSERT_TRUE(PrfWriteProfileData(hini_, "App", "A", nullptr, 0));
    EXPECT_FALSE(PrfQueryProfileSize(hini_, "App", "A", &size));
    EXPECT_TRUE(PrfQueryProfileSize(hini_, "App", "B", &size));

    ASSERT_TRUE(PrfWriteProfileString(hini_, "App", "B", nullptr));
    EXPECT_FALSE(PrfQueryProfileSize(hini_, "App", "B", &size));

    PrfWriteProfileString(hini_, "App", "D", "4");
    ASSERT_TRUE(PrfWriteProfileData(hini_, "App", nullptr, nullptr, 0));
    EXPECT_FALSE(PrfQueryProfileSize(hini_, "App", "D", &size));
    EXPECT_TRUE(PrfQueryProfileSize(hini_, "Other", "C", &size));
}

TEST_F(PrfApi, ValuesPersistAcrossHandlesAndReopening) {
    PrfWriteProfileString(hini_, "App", "Key", "persisted");
    HINI second = PrfOpenProfile(0, "TEST.INI");  // found ignoring case
    ASSERT_NE(second, NULLHANDLE);
    char buffer[16];
    EXPECT_EQ(PrfQueryProfileString(second, "App", "Key", nullptr, buffer, sizeof buffer), 10u);
    PrfWriteProfileString(second, "App", "Key", "changed");
    EXPECT_EQ(PrfQueryProfileString(hini_, "App", "Key", nullptr, buffer, sizeof buffer), 8u);
    EXPECT_TRUE(PrfCloseProfile(second));
    EXPECT_FALSE(PrfCloseProfile(second));
    EXPECT_TRUE(std::filesystem::exists(HostPath("Test.ini")));
}

TEST_F(PrfApi, OpenFailsForNamesThatCannotBeAProfile) {
    temp_.MakeDir("adir");
    EXPECT_EQ(PrfOpenProfile(0, "adir"), NULLHANDLE);
    EXPECT_EQ(PrfOpenProfile(0, "C:\\nodir\\x.ini"), NULLHANDLE);
    EXPECT_EQ(PrfOpenProfile(0, "Q:\\x.ini"), NULLHANDLE);
    EXPECT_EQ(PrfOpenProfile(0, ""), NULLHANDLE);
    char buffer[4] = "abc";
    EXPECT_EQ(PrfQueryProfileString(12345, "App", "Key", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_FALSE(PrfWriteProfileString(12345, "App", "Key", "x"));
}

// Read-only is the platform's own rule (owner write bit clear), so it holds for root.
TEST_F(PrfApi, AReadOnlyProfileIsNotWrittenAndKeepsItsValues) {
    PrfWriteProfileString(hini_, "App", "Key", "old");
    std::string before = testsupport::ReadFile(HostPath("Test.ini"));
    std::set<std::string> namesBefore = FileNames();
    ASSERT_EQ(chmod(HostPath("Test.ini").c_str(), 0444), 0);

    EXPECT_FALSE(PrfWriteProfileString(hini_, "App", "Key", "new"));
    EXPECT_FALSE(PrfWriteProfileData(hini_, "App", "Key", nullptr, 0));

    char buffer[8];
    EXPECT_EQ(PrfQueryProfileString(hini_, "App", "Key", nullptr, buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "old");
    EXPECT_EQ(testsupport::ReadFile(HostPath("Test.ini")), before);
    EXPECT_EQ(FileNames(), namesBefore) << "a temporary file was left behind";
}

TEST_F(PrfApi, AProfileBehindASymbolicLinkIsWrittenWhereTheLinkPoints) {
    temp_.WriteFile("real/Linked.ini", "[App]\nKey=before\n");
    std::filesystem::create_symlink(HostPath("real/Linked.ini"), HostPath("Linked.ini"));
    HINI linked = PrfOpenProfile(0, "Linked.ini");
    ASSERT_TRUE(PrfWriteProfileString(linked, "App", "Key", "after"));
    PrfCloseProfile(linked);
    EXPECT_TRUE(std::filesystem::is_symlink(HostPath("Linked.ini")));
    EXPECT_NE(testsupport::ReadFile(HostPath("real/Linked.ini")).find("Key=after"),
              std::string::npos);
}

TEST_F(PrfApi, ADamagedFileStillGivesItsGoodLines) {
    temp_.WriteFile("Damaged.ini", "[App]\nGood=yes\nBad=%%%\n\x01\x02junk\nAlso=fine\n");
    HINI damaged = PrfOpenProfile(0, "Damaged.ini");
    char buffer[8];
    EXPECT_EQ(PrfQueryProfileString(damaged, "App", "Good", nullptr, buffer, sizeof buffer), 4u);
    EXPECT_EQ(PrfQueryProfileString(damaged, "App", "Bad", nullptr, buffer, sizeof buffer), 0u);
    EXPECT_EQ(PrfQueryProfileString(damaged, "App", "Also", nullptr, buffer, sizeof buffer), 5u);
    // Writing rewrites the file cleanly, keeping what could be read.
    ASSERT_TRUE(PrfWriteProfileString(damaged, "App", "New", "1"));
    EXPECT_EQ(PrfQueryProfileString(damaged, "App", "Also", nullptr, buffer, sizeof buffer), 5u);
    PrfCloseProfile(damaged);
    EXPECT_EQ(testsupport::ReadFile(HostPath("Damaged.ini")).find("junk"), std::string::npos);
}

TEST_F(PrfApi, UserProfileFollowsUserIniThenXdgConfigHome) {
    ASSERT_TRUE(PrfWriteProfileString(HINI_USERPROFILE, "App", "Key", "in USER_INI"));
    EXPECT_TRUE(std::filesystem::exists(HostPath("user/os2.ini")));

    env_.Set("USER_INI", std::nullopt);
    env_.Set("XDG_CONFIG_HOME", HostPath("config").string());
    char buffer[16];
    EXPECT_EQ(PrfQueryProfileString(HINI_USERPROFILE, "App", "Key", nullptr, buffer, sizeof buffer),
              0u);
    ASSERT_TRUE(PrfWriteProfileString(HINI_USERPROFILE, "App", "Key", "xdg"));
    EXPECT_TRUE(std::filesystem::exists(HostPath("config/brevanto/os2.ini")));
}

}  // namespace
