// The texts handed to outside programs, case by case.
#include "external/command_texts.h"

#include <gtest/gtest.h>

namespace {

// The text a function produced when the suite was instantiated, the text expected, and a name used
// both as the test's name and in failure output.
struct TextCase {
    const char* name;
    std::string actual;
    std::string expected;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CommandTexts, AreExactlyAsProgramsExpectThem) {
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

const ProgramKind kNative = KindOfProgramType(FAPPTYP_WINDOWAPI);
const ProgramKind kDos = KindOfProgramType(FAPPTYP_DOS);

INSTANTIATE_TEST_SUITE_P(Extensions, CommandTexts,
                         ::testing::Values(TextCase{"DotProfile", ViewerExtension(".profile"),
                                                    "<none>"},
                                           TextCase{"Readme", ViewerExtension("README"), "<none>"},
                                           TextCase{"LastDotWins", ViewerExtension("a.b.c"), "c"},
                                           TextCase{"TrailingDot", ViewerExtension("name."), ""},
                                           TextCase{"Upper", ViewerExtension("PIC.GIF"), "GIF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Native programs get a blank and the quoted name. DOS and Windows programs get two blanks and the
// bare name, or a quoted name when it holds a blank. A command file gets /C, its name, and the
// parameters as given, whose own leading blank makes two.
INSTANTIATE_TEST_SUITE_P(
    FileArguments, CommandTexts,
    ::testing::Values(
        TextCase{"NativeQuoted", FileArgument("C:\\A B\\X.TXT", kNative), " \"C:\\A B\\X.TXT\""},
        TextCase{"DosBare", FileArgument("C:\\DOC\\X.TXT", kDos), "  C:\\DOC\\X.TXT"},
        // A blank would split a bare name into two arguments.
        TextCase{"DosWithBlankQuoted", FileArgument("C:\\A B.TXT", kDos), " \"C:\\A B.TXT\""},
        TextCase{"WindowsBare", FileArgument("C:\\X.TXT", KindOfProgramType(FAPPTYP_WINDOWSPROT31)),
                 "  C:\\X.TXT"},
        TextCase{"CommandFile", CommandFileParameters("SHOW.Cmd", " \"C:\\X\""),
                 "/C SHOW.Cmd  \"C:\\X\""}),
    [](const auto& info) { return std::string(info.param.name); });

// <epm> becomes EPM.EXE with 'browse on' before the quoted file. A .Cmd viewer runs through the
// given shell as /C. Any other viewer gets the quoted file with $(x) and the semicolon untouched.
INSTANTIATE_TEST_SUITE_P(
    Viewers, CommandTexts,
    ::testing::Values(
        TextCase{"EpmBrowses", ViewerCommandFor("<epm>", "C:\\A", "cmd.exe").parameters,
                 "'browse on' \"C:\\A\""},
        TextCase{"EpmProgram", ViewerCommandFor("<epm>", "C:\\A", "cmd.exe").executable, "EPM.EXE"},
        TextCase{"CmdViewerRunsInShell",
                 ViewerCommandFor("SHOW.Cmd", "C:\\A", "cmd.exe").executable, "cmd.exe"},
        TextCase{"CmdViewerParameters", ViewerCommandFor("SHOW.Cmd", "C:\\A", "cmd.exe").parameters,
                 "/C SHOW.Cmd \"C:\\A\""},
        TextCase{"PlainViewer", ViewerCommandFor("IB.EXE", "C:\\$(x);y", "cmd.exe").parameters,
                 "\"C:\\$(x);y\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A join onto a root adds no second backslash. ArchiverListOptions drops the dash of -j8 but keeps
// -b C:\TMP whole. A root target is written as D:\. so its backslash cannot end the quote, and
// empty options still give a lone dash. A semicolon gets ^ before it.
INSTANTIATE_TEST_SUITE_P(
    Archiver, CommandTexts,
    ::testing::Values(
        TextCase{"JoinRoot", JoinDirectory("D:\\", "BACKUP"), "D:\\BACKUP"},
        TextCase{"JoinDirectory", JoinDirectory("D:\\OUT", "DATA.V2"), "D:\\OUT\\DATA.V2"},
        TextCase{"DefaultOptions", ArchiverListOptions("-j8"), "j8"},
        TextCase{"PathOptionKeptWhole", ArchiverListOptions("-b C:\\TMP"), "-b C:\\TMP"},
        TextCase{"OptionsWithoutDash", ArchiverListOptions("j8"), "j8"},
        TextCase{"EmptyOptions", ZipListedParameters(ArchiverListOptions(""), "D:\\BACKUP"),
                 " -@ \"D:\\BACKUP\""},
        TextCase{"ListedFiles", ZipListedParameters("j8", "D:\\A B"), " -@j8 \"D:\\A B\""},
        TextCase{"MarkedDirectory", ZipTreeParameters("D:\\BACKUP", "C:\\SRC\\AB\\"),
                 "-rS \"D:\\BACKUP\" \"C:\\SRC\\AB\\*\""},
        TextCase{"WholeDrive", ZipTreeParameters("D:\\ALL", "C:\\"), "-rS \"D:\\ALL\" \"C:\\*\""},
        TextCase{"UnarchiverOptions", UnarchiverOptions("-j"), "j"},
        TextCase{"UnpackIntoRoot", UnpackParameters("o", "C:\\A.ZIP", "D:\\"),
                 "-o \"C:\\A.ZIP\" -d \"D:\\.\""},
        TextCase{"UnpackIntoDirectory", UnpackParameters("", "C:\\-x.zip", "D:\\OUT"),
                 "- \"C:\\-x.zip\" -d \"D:\\OUT\""},
        TextCase{"Test", TestParameters("C:\\A B.ZIP"), "-tM \"C:\\A B.ZIP\""},
        TextCase{"SetupSemicolon", SetupStringValue("C:\\a;EXENAME=b"), "C:\\a^;EXENAME=b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both Windows types get the seamless session. DOS alone gets a windowed DOS session, while DOS
// with the window-compatible bit gets the default; both DOS cases still take bare names.
TEST(ProgramKinds, CategoryAndQuotingFollowTheTypeWord) {
    struct Case {
        ULONG typeWord;
        ULONG category;
        bool bare;
    } cases[] = {
        {FAPPTYP_NOTSPEC, PROG_DEFAULT, false},
        {FAPPTYP_WINDOWAPI, PROG_DEFAULT, false},
        {FAPPTYP_WINDOWSPROT31, PROG_31_ENHSEAMLESSVDM, true},
        {FAPPTYP_WINDOWSPROT, PROG_31_ENHSEAMLESSVDM, true},
        {FAPPTYP_DOS, PROG_WINDOWEDVDM, true},
        // Other bits beside DOS: bare names, but no DOS session of its own.
        {FAPPTYP_DOS | FAPPTYP_WINDOWCOMPAT, PROG_DEFAULT, true},
    };
    for (const Case& c : cases) {
        ProgramKind kind = KindOfProgramType(c.typeWord);
        EXPECT_EQ(kind.category, c.category) << std::hex << c.typeWord;
        EXPECT_EQ(kind.bareFileName, c.bare) << std::hex << c.typeWord;
    }
}

// Lookup ignores case and returns the entry's index: 3 for gif, 0 for <NONE>, and nothing for xyz
// or zip. Any name ending in cmd counts, in any case and without a dot, while md is too short.
TEST(ViewerLookup, FindsTheFirstEntryIgnoringCase) {
    ViewerTable table = ViewerTable::Defaults();
    EXPECT_EQ(FindViewerEntry(table, "gif"), 3u);
    EXPECT_EQ(FindViewerEntry(table, "<NONE>"), 0u);
    EXPECT_EQ(FindViewerEntry(table, "xyz"), std::nullopt);
    EXPECT_EQ(FindViewerEntry(table, "zip"), std::nullopt);
    EXPECT_TRUE(EndsInCmd("SHOW.Cmd"));
    EXPECT_TRUE(EndsInCmd("xcmd"));
    EXPECT_FALSE(EndsInCmd("SHOW.EXE"));
    EXPECT_FALSE(EndsInCmd("md"));
}

}  // namespace
