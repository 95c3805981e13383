// The command line: which arguments run the program, and which stop it with
// help, the version or the usage.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

// One row of the table: the arguments given, the action expected, and what a run should carry;
// `name` also names the generated test.
struct CommandLineCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program name
    CommandLineAction action;
    bool defaultPositions;
    std::optional<std::string> directory;
};

// Lets googletest show a failing case by its name rather than as raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Builds an argv laid out like the one a program receives: the program name first, then the case's
// arguments, then a terminating null.
TEST_P(CommandLineTest, Parses) {
    const CommandLineCase& c = GetParam();
    std::vector<char*> argv{const_cast<char*>("brevanto")};
    for (const char* argument : c.arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    // The count leaves out the trailing null, so {"-D", "/tmp/x"} gives four entries and an argc
    // of 3.
    CommandLine line = ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    EXPECT_EQ(line.action, c.action);
    // A usage error must carry some message; its wording is not checked.
    if (c.action == CommandLineAction::kUsageError) {
        EXPECT_FALSE(line.error.empty());
    }
    // For help, version or a usage error, the switch and directory fields are not compared.
    if (c.action != CommandLineAction::kRun)
        return;
    EXPECT_EQ(line.defaultPositions, c.defaultPositions);
    EXPECT_EQ(line.directory, c.directory);
}

using enum CommandLineAction;

// The last argument names each instance after its case's `name`, so every name must be unique and
// valid as a googletest name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, kRun, false, std::nullopt},
        CommandLineCase{"UpperD", {"-D"}, kRun, true, std::nullopt},
        CommandLineCase{"LowerD", {"-d"}, kRun, true, std::nullopt},
        CommandLineCase{"DefaultsSpelledOut", {"-Defaults"}, kRun, true, std::nullopt},
        CommandLineCase{"DAndMore", {"-dx"}, kRun, true, std::nullopt},
        CommandLineCase{"Directory", {"work"}, kRun, false, "work"},
        CommandLineCase{"SwitchThenDirectory", {"-D", "/tmp/x"}, kRun, true, "/tmp/x"},
        CommandLineCase{"DirectoryThenSwitch", {"C:\\WORK", "-d"}, kRun, true, "C:\\WORK"},
        CommandLineCase{"DirectoryNamedLikeAnOption", {"--", "-x"}, kRun, false, "-x"},
        CommandLineCase{"Help", {"--help"}, kHelp, false, std::nullopt},
        CommandLineCase{"HelpWinsOverADirectory", {"work", "--help"}, kHelp, false, std::nullopt},
        CommandLineCase{"Version", {"--version"}, kVersion, false, std::nullopt},
        CommandLineCase{"UnknownOption", {"-x"}, kUsageError, false, std::nullopt},
        CommandLineCase{"UnknownLongOption", {"--verbose"}, kUsageError, false, std::nullopt},
        CommandLineCase{"UnknownOptionBeforeD", {"-x", "-D"}, kUsageError, false, std::nullopt},
        CommandLineCase{"TwoDirectories", {"a", "b"}, kUsageError, false, std::nullopt},
        CommandLineCase{"EmptyDirectory", {""}, kUsageError, false, std::nullopt},
        // A lone "-" is no switch: it names a directory "-".
        CommandLineCase{"LoneDash", {"-"}, kRun, false, "-"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
