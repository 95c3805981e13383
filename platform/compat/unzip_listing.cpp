#include "unzip_listing.h"

#include "child_process.h"
#include "zip_directory.h"

#include "dos/name_mapping.h"

#include <algorithm>
#include <string_view>

namespace compat {
namespace {

// The host unarchiver's layout (UnZip 6.0), for the archive it lists as
// "zipfile is empty" without one.
constexpr std::string_view kEmptyListing =
    " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name\n"
    "--------  ------  ------- ---- ---------- ----- --------  ----\n"
    "--------          -------  ---                            -------\n"
    "       0                0   0%                            0 files\n";
constexpr std::string_view kNameTitle = "Name";

bool Verbose(const std::vector<std::string>& options) {
    return std::none_of(options.begin(), options.end(), [](const std::string& option) {
        return option.find('q') != std::string::npos;
    });
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

bool NeedsMapping(const std::string& name) {
    return std::any_of(name.begin(), name.end(), dos::IsForbiddenInOs2Name);
}

// The names as the host unarchiver prints them, in directory order.
std::vector<std::string> PrintedNames(const std::string& unzip, const std::string& hostArchive) {
    std::string listing = CaptureOutput(Command({unzip, "-Z1", hostArchive}));
    return SplitLines(listing);
}

// Member lines follow the header (ending in "Name") and its underline; the
// i-th printed name after that is the i-th stored one.
void ShowStoredNames(std::vector<std::string>& lines, const std::vector<std::string>& printed,
                     const std::vector<std::string>& stored) {
    size_t header = 0;
    while (header + 1 < lines.size() && !lines[header].ends_with(kNameTitle)) {
        ++header;
    }
    if (header + 1 >= lines.size()) {
        return;
    }
    size_t nameColumn = lines[header].size() - kNameTitle.size();
    size_t member = 0;
    for (size_t i = header + 2; i < lines.size() && member < stored.size(); ++i) {
        std::string& line = lines[i];
        if (line.size() < nameColumn ||
            line.compare(nameColumn, std::string::npos, printed[member]) != 0) {
            continue;
        }
        if (NeedsMapping(stored[member])) {
            line = line.substr(0, nameColumn) + dos::HostNameToOs2(stored[member]);
        }
        ++member;
    }
}

std::string EmptyListing(bool verbose, const std::string& hostArchive, std::string comment) {
    std::string text;
    if (verbose) {
        text = "Archive:  " + hostArchive + "\n";
        if (!comment.empty() && comment.back() != '\n') {
            comment += '\n';
        }
        text += comment;
    }
    return text + std::string(kEmptyListing);
}

}  // namespace

int RunUnzipListing(const std::string& unzip, const std::vector<std::string>& options,
                    const std::string& hostArchive) {
    ChildRun run = Command({unzip});
    run.arguments.insert(run.arguments.end(), options.begin(), options.end());
    run.arguments.push_back(hostArchive);
    run.errorsToOutput = true;
    int status = 0;
    std::string listing = CaptureOutput(run, &status);
    std::optional<ArchiveDirectory> directory = ReadArchiveDirectory(hostArchive);
    if (directory && directory->names.empty()) {
        listing = EmptyListing(Verbose(options), hostArchive, directory->comment);
        status = 0;
    } else if (directory && status == 0) {
        std::vector<std::string> printed = PrintedNames(unzip, hostArchive);
        if (printed.size() == directory->names.size()) {
            std::vector<std::string> lines = SplitLines(listing);
            ShowStoredNames(lines, printed, directory->names);
            listing = JoinLines(lines);
        }
    }
    char previous = '\0';
    WriteToStandardOutput(CrLfLineEnds(listing, previous));
    return status;
}

}  // namespace compat
