// The command line: brevanto [-D|-d] [DIRECTORY], plus --help and --version.
#pragma once

#include <optional>
#include <string>

enum class CommandLineAction {
    kRun,
    kHelp,
    kVersion,
    kUsageError,  // print the usage and exit with kUsageExitStatus
};

inline constexpr int kUsageExitStatus = 2;

struct CommandLine {
    CommandLineAction action = CommandLineAction::kRun;
    bool defaultPositions = false;         // "-D", "-d", or any option beginning so
    std::optional<std::string> directory;  // the source for this run, as given
    std::string error;                     // what was wrong, for kUsageError
};

// Reads argv[1] onwards. An option beginning with "-D" or "-d" (also
// "-Defaults") asks for default window positions; "--" ends the options; one
// directory may follow. Anything else is a usage error.
CommandLine ParseCommandLine(int argc, char** argv);

// The texts printed for --help, --version and a usage error.
std::string HelpText(const std::string& programName);
std::string VersionText();
std::string UsageText(const std::string& programName);
