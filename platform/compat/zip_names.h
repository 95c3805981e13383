// The files an OS/2 archiver command names: wildcards expanded as OS/2 matches
// them, hidden and system files only with -S, directories walked with -r.
#pragma once

#include <string>
#include <vector>

namespace compat {

// One file to store: the archiver runs in base and is given stored, so the
// archive holds stored as the member path ("SRC/deep/b.txt").
struct ZipEntry {
    std::string base;
    std::string stored;
};

struct NameExpansion {
    std::vector<ZipEntry> entries;
    std::vector<std::string> unmatched;
};

struct ExpansionRules {
    bool recurse = false;
    bool includeHidden = false;
};

// A name with a drive or a leading backslash is stored below its drive's
// root; a relative name below the current directory, as it was written.
NameExpansion ExpandZipNames(const std::vector<std::string>& names, ExpansionRules rules);

// A list line of the archiver: its line end and enclosing single quotes go.
std::string ListLineName(std::string line);

}  // namespace compat
