// The command line of the OS/2 archiver as Brevanto and its users write it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace compat {

struct ZipCommand {
    std::vector<std::string> hostOptions;  // for the host archiver, as they are
    bool namesFromInput = false;           // -@
    bool includeHidden = false;            // -S
    bool recurse = false;                  // -r, -R
    bool deleteMembers = false;            // -d
    std::string archive;                   // as given
    std::vector<std::string> names;        // files, or members to delete
};

// Option letters may be grouped ("-rS", "-@j8"); -b, -t and -n take the next
// argument. Gives nothing, and an explanation, for an option we cannot honour.
std::optional<ZipCommand> ParseZipCommandLine(const std::vector<std::string>& arguments,
                                              std::string& problem);

}  // namespace compat
