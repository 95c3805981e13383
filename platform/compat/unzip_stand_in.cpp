// unzip.exe: the OS/2 unarchiver's command lines carried out with the host's
// Info-ZIP unzip. Paths are translated; a member is named in the OS/2 view
// (mapped characters) and passed by its stored name; one named exactly as in
// the archive is escaped so that "[", "*" and "?" in its name match only
// itself; listings get the CR LF line ends of the OS/2 program.
#include "stand_ins.h"

#include "child_process.h"
#include "os2_arguments.h"
#include "unzip_listing.h"
#include "zip_directory.h"

#include "dos/name_mapping.h"

#include <cstdio>
#include <set>
#include <string>

namespace compat {
namespace {

constexpr int kBadParameters = 10;

struct UnzipCommand {
    std::vector<std::string> options;
    std::string archive;
    std::vector<std::string> members;
    std::string directory;        // after -d, as given
    bool listing = false;         // -v or -l: text for a reader
    bool verboseListing = false;  // -v: the listing the zip viewer reads
};

bool ParseUnzipCommandLine(const std::vector<std::string>& arguments, UnzipCommand& command) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-d") {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            command.directory = arguments[++i];
        } else if (argument.size() > 1 && argument[0] == '-' && command.archive.empty()) {
            command.options.push_back(argument);
            bool list = argument.find_first_of("vlZ") != std::string::npos;
            command.listing = command.listing || list;
            bool verbose =
                argument.find('v') != std::string::npos && argument.find('Z') == std::string::npos;
            command.verboseListing = command.verboseListing || verbose;
        } else if (command.archive.empty()) {
            command.archive = argument;
        } else {
            command.members.push_back(argument);
        }
    }
    return !command.archive.empty();
}

// The member names as stored in the archive.
std::set<std::string> MemberNames(const std::string& hostArchive) {
    std::optional<ArchiveDirectory> directory = ReadArchiveDirectory(hostArchive);
    if (!directory) {
        return {};
    }
    return std::set<std::string>(directory->names.begin(), directory->names.end());
}

std::string EscapeWildcards(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == '[' || c == '*' || c == '?') {
            escaped += '[';
            escaped += c;
            escaped += ']';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

int RunUnzip(const std::vector<std::string>& arguments) {
    UnzipCommand command;
    if (!ParseUnzipCommandLine(arguments, command)) {
        std::fprintf(stderr, "unzip: no archive named\n");
        return kBadParameters;
    }
    std::string unzip = HostTool("unzip");
    if (unzip.empty()) {
        return kBadParameters;
    }
    std::string hostArchive = HostPathOrAsGiven(command.archive);
    if (command.verboseListing) {
        return RunUnzipListing(unzip, command.options, hostArchive);
    }
    ChildRun run;
    run.arguments = {unzip};
    run.arguments.insert(run.arguments.end(), command.options.begin(), command.options.end());
    // Stored names are kept as they are (control characters included), so
    // that a file shows under the same mapped name as its member did.
    if (!command.listing) {
        run.arguments.push_back("-^");
    }
    run.arguments.push_back(hostArchive);
    if (!command.members.empty()) {
        std::set<std::string> members = MemberNames(hostArchive);
        for (const std::string& os2Member : command.members) {
            std::string member = dos::Os2NameToHost(os2Member);
            run.arguments.push_back(members.contains(member) ? EscapeWildcards(member) : member);
        }
    }
    if (!command.directory.empty()) {
        std::optional<std::string> hostDirectory =
            HostPathOfArgument(command.directory, dos::LastComponent::kLiteral);
        run.arguments.push_back("-d");
        run.arguments.push_back(hostDirectory.value_or(command.directory));
    }
    return command.listing ? RunWithCrLfOutput(run) : RunToEnd(run);
}

}  // namespace compat
