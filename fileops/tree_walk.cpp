// ListDirectory and the path joins of the tree walks.
#include "fileops/tree_walk.h"

#include <cstring>

#include "panels/directory_search.h"

namespace {

// A directory being walked: its entries, and how far through them the walk is.
struct WalkLevel {
    // This stays open while the level's entries are visited, so each subdirectory is opened
    // relative to it through OpenChild.
    dos::OpenDirectory directory;
    std::vector<dos::WalkEntry> entries;
    // This is the index of the next entry to visit. Once a subdirectory entry is visited, next - 1
    // is that entry's index, which the left step relies on.
    size_t next = 0;
};

APIRET EnterLevel(dos::OpenDirectory directory, std::vector<WalkLevel>& levels) {
    WalkLevel level{std::move(directory), {}, 0};
    // A directory that cannot be listed is never pushed, so no left step is ever called for it.
    if (APIRET rc = level.directory.List(level.entries); rc != NO_ERROR)
        return rc;
    levels.push_back(std::move(level));
    return NO_ERROR;
}

}  // namespace

EntryKind KindOfAttributes(ULONG attributes) {
    // A link to a directory counts as kLink, so the walks never go into it.
    if (attributes & FILE_LINK)
        return EntryKind::kLink;
    return (attributes & FILE_DIRECTORY) ? EntryKind::kDirectory : EntryKind::kFile;
}

EntryKind TreeEntry::Kind() const {
    return KindOfAttributes(attributes);
}

APIRET ListDirectory(const std::string& directory, DirectorySearch& search,
                     std::vector<TreeEntry>& entries) {
    entries.clear();
    // "D:\" gives "D:\*.*" and "D:\A" gives "D:\A\*.*".
    const std::string pattern = JoinPath(directory, "*.*");
    APIRET rc =
        search.Run(pattern.c_str(), HDIR_CREATE, kAllEntries, [&](const SearchBatch& batch) {
            batch.ForEach([&](const FILEFINDBUF3& found) {
                if (std::strcmp(found.achName, ".") == 0 || std::strcmp(found.achName, "..") == 0)
                    return;
                entries.push_back(TreeEntry{found.achName, found.attrFile, found.cbFile});
            });
        });
    // The search ends with ERROR_NO_MORE_FILES, even when it found nothing at all, so that code
    // means success.
    return rc == ERROR_NO_MORE_FILES ? NO_ERROR : rc;
}

APIRET WalkTree(const std::string& directory, dos::FinalLink finalLink, const TreeSteps& steps) {
    std::vector<WalkLevel> levels;
    dos::OpenDirectory top;
    if (APIRET rc = top.Open(directory, finalLink); rc != NO_ERROR)
        return rc;
    if (APIRET rc = EnterLevel(std::move(top), levels); rc != NO_ERROR)
        return rc;
    while (!levels.empty()) {
        // `level` and `entry` are only used before EnterLevel pushes, because a push may move the
        // vector's elements. Each turn of the loop takes back() afresh.
        WalkLevel& level = levels.back();
        if (level.next == level.entries.size()) {
            levels.pop_back();
            // The top directory gets no left step; only its subdirectories do.
            if (levels.empty())
                break;
            const WalkLevel& parent = levels.back();
            // For parent entries [f, sub], next is 2 once `sub` is entered, so entries[1] is
            // `sub`. The step runs after everything below `sub`, which lets a delete remove the
            // emptied directory.
            if (APIRET rc = steps.left(parent.directory, parent.entries[parent.next - 1].hostName);
                rc != NO_ERROR)
                return rc;
            continue;
        }
        const dos::WalkEntry& entry = level.entries[level.next++];
        if (entry.kind != dos::WalkEntry::Kind::kDirectory) {
            if (APIRET rc = steps.file(level.directory, entry); rc != NO_ERROR)
                return rc;
            continue;
        }
        dos::OpenDirectory child;
        APIRET rc = child.OpenChild(level.directory, entry.hostName);
        if (rc == NO_ERROR)
            rc = EnterLevel(std::move(child), levels);
        // A failed open or listing goes to the unreadable step. NO_ERROR continues with the next
        // sibling, without a left step for the skipped directory.
        if (rc != NO_ERROR && (rc = steps.unreadable(rc)) != NO_ERROR)
            return rc;
    }
    return NO_ERROR;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    std::string path = directory;
    // "D:\" joined with "X" gives "D:\X", "D:\A" gives "D:\A\X" and "" gives "\X".
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + name;
}

std::string OnDrive(ULONG drive, const std::string& relativePath) {
    std::string path{DriveLetter(drive), ':'};
    // For drive 3, "\A" and "A" both give "C:\A", while "" and "\" both give "C:\".
    if (relativePath.empty() || relativePath.front() != '\\')
        path += '\\';
    return path + relativePath;
}
