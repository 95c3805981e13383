// EmptyTree: a depth-first walk that deletes a directory's contents bottom
// up.  It has no depth limit of its own, never goes through a link, and
// stops at the first entry it cannot delete, so the caller's removal of the
// directory fails and is reported there.
#include "fileops/empty_tree.h"

#include <string>
#include <vector>

#include "fileops/tree_walk.h"
#include "panels/directory_search.h"

namespace {

// A directory being emptied: its entries, and how far through them the walk is.
struct Level {
    std::string path;
    std::vector<TreeEntry> entries;
    size_t next = 0;
};

APIRET OpenLevel(const std::string& path, DirectorySearch& search, std::vector<Level>& levels) {
    Level level{path, {}, 0};
    if (APIRET rc = ListDirectory(path, search, level.entries); rc != NO_ERROR)
        return rc;
    levels.push_back(std::move(level));
    return NO_ERROR;
}

}  // namespace

APIRET EmptyTree(PCSZ directory) {
    DirectorySearch search;
    std::vector<Level> levels;
    if (APIRET rc = OpenLevel(directory, search, levels); rc != NO_ERROR)
        return rc;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            const std::string emptied = level.path;
            levels.pop_back();
            if (levels.empty())
                break;
            if (APIRET rc = DosDeleteDir(emptied.c_str()); rc != NO_ERROR)
                return rc;
            continue;
        }
        const TreeEntry& entry = level.entries[level.next++];
        const std::string path = JoinPath(level.path, entry.name);
        if (entry.Kind() == EntryKind::kDirectory) {
            if (APIRET rc = OpenLevel(path, search, levels); rc != NO_ERROR)
                return rc;
        } else if (APIRET rc = DosDelete(path.c_str()); rc != NO_ERROR) {
            return rc;
        }
    }
    return NO_ERROR;
}
