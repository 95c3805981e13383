/*
 * Turns argv into a CommandLine and builds the texts printed for help, version and usage errors.
 * ParseCommandLine walks the arguments once. "--help" and "--version" return at once, and any bad
 * argument returns through UsageError. Otherwise the flag and the single directory collect in a
 * result left at kRun. HelpText starts with UsageText, so both show the same usage line.
 */
#include "app/command_line.h"

#include <string_view>

namespace {

// Single-dash options keep their old meaning: only the second character counts.
bool IsDefaultPositionsOption(std::string_view argument) {
    // Only the first two characters are tested, so "-d", "-D" and "-Defaults" all match. "--D"
    // does not match, because its second character is '-'.
    return argument.size() >= 2 && argument[0] == '-' && (argument[1] == 'D' || argument[1] == 'd');
}

CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandLineAction::kUsageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    bool optionsEnded = false;
    // Stops at argc or at the first null entry, whichever comes first.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        std::string_view argument = argv[i];
        // A lone "-" is only one character long, so it is taken as a directory name. After "--",
        // every argument, "-x" included, counts as a directory.
        bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--") {
            optionsEnded = true;
        } else if (isOption && argument == "--help") {
            line.action = CommandLineAction::kHelp;
            return line;
        } else if (isOption && argument == "--version") {
            line.action = CommandLineAction::kVersion;
            return line;
        } else if (isOption && IsDefaultPositionsOption(argument)) {
            line.defaultPositions = true;
        } else if (isOption) {
            // Any other dash argument, such as "--foo" or "-x", ends parsing with its text in the
            // error.
            return UsageError("unknown option " + std::string(argument));
        } else if (argument.empty()) {
            // An empty argument is never an option, because of the size test above, so it always
            // lands here.
            return UsageError("an empty directory name");
        } else if (line.directory) {
            // A second directory is refused even when it repeats the first: "a a" gives this
            // error.
            return UsageError("more than one directory");
        } else {
            line.directory = std::string(argument);
        }
    }
    return line;
}

std::string UsageText(const std::string& programName) {
    return "Usage: " + programName + " [-D|-d] [DIRECTORY]\n";
}

std::string HelpText(const std::string& programName) {
    return UsageText(programName) +
           "A two-pane file manager.\n"
           "\n"
           "  DIRECTORY   show this directory in the file pane for this run\n"
           "  -D, -d      open every window at its default position\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "\n"
           "Settings live in $XDG_CONFIG_HOME/brevanto (~/.config/brevanto), unless\n"
           "the directory Brevanto is started from holds its own Brevanto.ini.\n"
           "Drives: BREVANTO_DRIVES, else $XDG_CONFIG_HOME/brevanto/drives.\n";
}

std::string VersionText() {
    // BREVANTO_VERSION has to expand to a string literal, because it is joined to the text at
    // compile time.
    return "Brevanto " BREVANTO_VERSION "\n";
}
