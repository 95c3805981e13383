// The brevanto executable: reads the command line and settles in the start
// directory without a display, then runs the display driver on this thread
// and the program on the application's main thread.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/host_start.h"
#include "app/startup.h"
#include "display/program_entry.h"
#include "state/app_state.h"

namespace {

int ProgramEntry(int argc, char** argv) {
    // Lives until the process ends: the object window's thread still uses it.
    static AppState state;
    return RunBrevanto(state, argc, argv);
}

std::string ProgramName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr)
        return "brevanto";
    return std::filesystem::path(argv[0]).filename().string();
}

int Refuse(const std::string& programName, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string name = ProgramName(argc, argv);
    CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case CommandLineAction::kHelp:
            std::fputs(HelpText(name).c_str(), stdout);
            return 0;
        case CommandLineAction::kVersion:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case CommandLineAction::kUsageError:
            std::fprintf(stderr, "%s: %s\n%s", name.c_str(), line.error.c_str(),
                         UsageText(name).c_str());
            return kUsageExitStatus;
        case CommandLineAction::kRun:
            break;
    }

    // A relative directory names one below where the user is, not below the
    // start directory.
    std::error_code ignored;
    std::filesystem::path launchDirectory = std::filesystem::current_path(ignored);
    std::string error;
    if (!EnterStartDirectory(error))
        return Refuse(name, error);
    // The program sees the source as an OS/2 path, after the switch.
    std::vector<std::string> arguments{argc > 0 && argv[0] ? argv[0] : "brevanto"};
    if (line.defaultPositions)
        arguments.push_back("-D");
    if (line.directory) {
        std::optional<std::string> source =
            CommandLineDirectoryAsOs2Path(*line.directory, launchDirectory, error);
        if (!source)
            return Refuse(name, error);
        arguments.push_back(*source);
    }
    std::vector<char*> programArgv;
    for (std::string& argument : arguments)
        programArgv.push_back(argument.data());
    programArgv.push_back(nullptr);
    return display::PmRunProgram(static_cast<int>(arguments.size()), programArgv.data(),
                                 ProgramEntry);
}
