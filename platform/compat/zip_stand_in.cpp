// zip.exe: the OS/2 archiver's command lines carried out with the host's
// Info-ZIP zip. The host archiver neither expands quoted wildcards nor knows
// -S, and would keep the quotes of list lines, so names are expanded here and
// handed over one per line with wildcards off (-nw).
#include "stand_ins.h"

#include "child_process.h"
#include "os2_arguments.h"
#include "zip_command_line.h"
#include "zip_names.h"

#include "dos/name_mapping.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

namespace compat {
namespace {

constexpr int kNothingToDo = 12;
constexpr int kBadParameters = 16;

std::vector<std::string> NamesFromInput() {
    std::vector<std::string> names;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string name = ListLineName(line);
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

// The archive itself may lie inside the tree being zipped.
bool IsArchive(const ZipEntry& entry, const std::string& hostArchive) {
    namespace fs = std::filesystem;
    fs::path stored = fs::path(entry.base) / entry.stored;
    std::error_code error;
    return fs::equivalent(stored, hostArchive, error) ||
           fs::equivalent(stored, hostArchive + ".zip", error);
}

int DeleteMembers(const std::string& zip, const ZipCommand& command,
                  const std::string& hostArchive) {
    ChildRun run;
    run.arguments = {zip};
    run.arguments.insert(run.arguments.end(), command.hostOptions.begin(),
                         command.hostOptions.end());
    run.arguments.insert(run.arguments.end(), {"-nw", "-d", hostArchive});
    // Members are named in the OS/2 view; the archive holds the stored names.
    for (const std::string& name : command.names) {
        run.arguments.push_back(dos::Os2NameToHost(name));
    }
    return RunToEnd(run);
}

// One run of the host archiver per base directory, in the order first seen.
int AddEntries(const std::string& zip, const ZipCommand& command, const std::string& hostArchive,
               const std::vector<ZipEntry>& entries) {
    std::vector<std::string> bases;
    std::map<std::string, ChildRun> runs;
    for (const ZipEntry& entry : entries) {
        if (IsArchive(entry, hostArchive)) {
            continue;
        }
        auto [run, added] = runs.try_emplace(entry.base);
        if (added) {
            bases.push_back(entry.base);
            run->second.arguments = {zip};
            run->second.arguments.insert(run->second.arguments.end(), command.hostOptions.begin(),
                                         command.hostOptions.end());
            run->second.arguments.insert(run->second.arguments.end(), {"-nw", hostArchive, "-@"});
            run->second.workingDirectory = entry.base;
            run->second.feedInput = true;
        }
        // A name holding a line end cannot travel in the list; it goes as an argument.
        if (entry.stored.find('\n') != std::string::npos) {
            run->second.arguments.push_back(entry.stored);
        } else {
            run->second.input += entry.stored + "\n";
        }
    }
    int status = 0;
    for (const std::string& base : bases) {
        int runStatus = RunToEnd(runs[base]);
        status = status == 0 ? runStatus : status;
    }
    return status;
}

}  // namespace

int RunZip(const std::vector<std::string>& arguments) {
    std::string problem;
    std::optional<ZipCommand> command = ParseZipCommandLine(arguments, problem);
    if (!command) {
        std::fprintf(stderr, "zip error: %s\n", problem.c_str());
        return kBadParameters;
    }
    std::string zip = HostTool("zip");
    std::optional<std::string> hostArchive =
        HostPathOfArgument(command->archive, dos::LastComponent::kLiteral);
    if (zip.empty() || !hostArchive) {
        std::fprintf(stderr, "zip error: cannot reach %s\n", command->archive.c_str());
        return kBadParameters;
    }
    if (command->deleteMembers) {
        return DeleteMembers(zip, *command, *hostArchive);
    }
    std::vector<std::string> names = command->names;
    if (command->namesFromInput) {
        std::vector<std::string> listed = NamesFromInput();
        names.insert(names.end(), listed.begin(), listed.end());
    }
    NameExpansion expansion = ExpandZipNames(
        names, {.recurse = command->recurse, .includeHidden = command->includeHidden});
    for (const std::string& name : expansion.unmatched) {
        std::fprintf(stderr, "zip warning: name not matched: %s\n", name.c_str());
    }
    if (expansion.entries.empty()) {
        std::fprintf(stderr, "zip error: Nothing to do! (%s)\n", command->archive.c_str());
        return kNothingToDo;
    }
    return AddEntries(zip, *command, *hostArchive, expansion.entries);
}

}  // namespace compat
