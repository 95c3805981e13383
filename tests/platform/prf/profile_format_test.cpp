// The profile's text form: every byte round-trips, damage stays local.
#include "prf/profile_contents.h"

#include <gtest/gtest.h>

using os2prf::FormatProfileText;
using os2prf::ParseProfileText;
using os2prf::ProfileContents;
using os2prf::ProfileValue;
using os2prf::ValueKind;

namespace {

std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

struct RoundTripCase {
    const char* name;
    std::string application;
    std::string key;
    std::string bytes;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileRoundTrip, StringAndDataComeBackByteForByte) {
    const RoundTripCase& c = GetParam();
    for (ValueKind kind : {ValueKind::String, ValueKind::Data}) {
        ProfileContents contents;
        contents.Set(c.application, c.key, ProfileValue{kind, c.bytes});
        contents.Set(c.application, "after", ProfileValue{ValueKind::String, "still here"});
        ProfileContents back = ParseProfileText(FormatProfileText(contents));

        const ProfileValue* value = back.Find(c.application, c.key);
        ASSERT_NE(value, nullptr) << FormatProfileText(contents);
        EXPECT_EQ(*value, (ProfileValue{kind, c.bytes}));
        ASSERT_NE(back.Find(c.application, "after"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ProfileRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", "Brevanto.exe", "DSource", ""},
        RoundTripCase{"Path", "Brevanto.exe", "DSource", "C:\\WORK\\"},
        RoundTripCase{"ZerosAndNewlines", "App", "Key", std::string("a\0b\nc\rd\r\n", 9)},
        RoundTripCase{"PercentAndEquals", "A%41=[x]", "=k%y=", "100% = 1"},
        RoundTripCase{"LooksLikeData", "App", "#comment", "hex:00FF"},
        RoundTripCase{"LooksLikeText", "App", "[section]", "data:abc"},
        RoundTripCase{"Utf8", "Ünïcode", "Schlüssel", "Grüße \u20ac \U0001F600"},
        RoundTripCase{"BrokenUtf8", "App", "K\xC3", "\xC3\x28 \xE0\x80\x80 \xF5\x80 \xED\xA0\x80"},
        RoundTripCase{"LeadingAndTrailingBlanks", " App ", " Key ", "  padded  "},
        RoundTripCase{"EveryByte", "App", "Key", AllBytes()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileText, IsReadableText) {
    ProfileContents contents;
    contents.Set("Brevanto.exe", "DSource", ProfileValue{ValueKind::String, "C:\\WORK"});
    contents.Set("Brevanto.exe", "Filters",
                 ProfileValue{ValueKind::Data, std::string("7\0\0\0", 4)});
    contents.Set("Brevanto.exe", "ViewerType",
                 ProfileValue{ValueKind::Data, std::string("<none>\0DOC\0   ", 14)});
    std::string text = FormatProfileText(contents);
    EXPECT_NE(text.find("[Brevanto.exe]\nDSource=C:\\WORK\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Filters=hex:37000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ViewerType=data:<none>%00DOC%00   \n"), std::string::npos) << text;
}

TEST(ProfileText, KeepsApplicationsAndKeysInFirstWrittenOrder) {
    ProfileContents contents;
    contents.Set("B", "z", {});
    contents.Set("A", "y", {});
    contents.Set("B", "a", {});
    contents.Set("B", "z", ProfileValue{ValueKind::String, "new"});
    ProfileContents back = ParseProfileText(FormatProfileText(contents));
    ASSERT_EQ(back.sections().size(), 2u);
    EXPECT_EQ(back.sections()[0].application, "B");
    ASSERT_EQ(back.sections()[0].entries.size(), 2u);
    EXPECT_EQ(back.sections()[0].entries[0].key, "z");
    EXPECT_EQ(back.sections()[0].entries[0].value.bytes, "new");
    EXPECT_EQ(back.sections()[0].entries[1].key, "a");
}

// A file edited by hand may repeat a key or an application: the key keeps its
// first place and takes its last value, and the index finds every key.
TEST(ProfileText, RepeatedKeysAndApplicationsReadAsIfWrittenInTurn) {
    const std::string text =
        "[A]\n"
        "k1=first\n"
        "k2=two\n"
        "k1=second\n"
        "[B]\n"
        "b=b\n"
        "[A]\n"
        "k3=three\n"
        "k1=last\n";
    ProfileContents contents = ParseProfileText(text);
    ASSERT_EQ(contents.sections().size(), 2u);
    const auto& entries = contents.sections()[0].entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "k1");
    EXPECT_EQ(entries[1].key, "k2");
    EXPECT_EQ(entries[2].key, "k3");
    const std::pair<const char*, const char*> expected[] = {
        {"k1", "last"}, {"k2", "two"}, {"k3", "three"}};
    for (const auto& [key, value] : expected) {
        const ProfileValue* found = contents.Find("A", key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(found->bytes, value);
    }
    contents.Set("A", "k2", ProfileValue{ValueKind::String, "changed"});
    contents.RemoveKey("A", "k1");
    ASSERT_NE(contents.Find("A", "k3"), nullptr);
    EXPECT_EQ(contents.Find("A", "k3")->bytes, "three");
    EXPECT_EQ(contents.Find("A", "k2")->bytes, "changed");
}

TEST(ProfileText, RemovingTheLastKeyRemovesTheApplication) {
    ProfileContents contents;
    contents.Set("A", "k1", {});
    contents.Set("A", "k2", {});
    contents.Set("B", "k", {});
    contents.RemoveKey("A", "k1");
    EXPECT_EQ(contents.sections().size(), 2u);
    contents.RemoveKey("A", "k2");
    ASSERT_EQ(contents.sections().size(), 1u);
    contents.RemoveApplication("B");
    EXPECT_TRUE(contents.sections().empty());
}

// Each damaged line is dropped; the lines around it still read.
TEST(ProfileText, DamagedLinesAreSkipped) {
    const std::string text =
        "orphan=before any section\n"
        "[App]\n"
        "good1=one\n"
        "no equals sign here\n"
        "badEscape=50%\n"
        "badHex=hex:0G\n"
        "oddHex=hex:123\n"
        "bad%zzKey=x\n"
        "good2=two\r\n"
        "[Broken\n"
        "lost=under a damaged header\n"
        "[App]\n"
        "good3=hex:01\n"
        "\x01\x02\xff garbage\n";
    size_t damaged = 0;
    ProfileContents contents = ParseProfileText(text, &damaged);
    EXPECT_EQ(damaged, 9u);
    ASSERT_EQ(contents.sections().size(), 1u);
    const auto& entries = contents.sections()[0].entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].value, (ProfileValue{ValueKind::String, "one"}));
    EXPECT_EQ(entries[1].value, (ProfileValue{ValueKind::String, "two"}));
    EXPECT_EQ(entries[2].value, (ProfileValue{ValueKind::Data, "\x01"}));
}

}  // namespace
