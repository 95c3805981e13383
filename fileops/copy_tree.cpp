// CopyTree: a depth-first walk without a depth limit of its own: a tree too
// deep for the longest path ends in an error box, never silently cut short.
#include "fileops/copy_tree.h"

#include <strings.h>

#include "fileops/copy_progress.h"
#include "fileops/error_text.h"
#include "panels/directory_search.h"

namespace {

// A directory whose target has already been created and whose contents are still to be copied;
// `source` carries the drive, `target` is the matching path below `targetPath`.
struct PendingDirectory {
    std::string source;
    std::string target;
};

// The lengths are compared first, so a path that is only a prefix of the other never matches; case
// is ignored.
bool SamePathIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The target path without its drive begins with the source directory: the
// copy is being placed inside its own source.
bool TargetInsideSource(const std::string& sourceDirectory, const std::string& targetPath) {
    // Skipping two characters drops the "D:" of the target: source "\A" and target "D:\A\COPY"
    // compare "\A\COPY" with "\A" over two characters and count as inside.
    return targetPath.size() >= 2 && strncasecmp(targetPath.c_str() + 2, sourceDirectory.c_str(),
                                                 sourceDirectory.size()) == 0;
}

}  // namespace

// Only the first code is kept for the error box; `count` goes on counting every failure.
void TreeCopyFailures::Note(APIRET rc) {
    if (count++ == 0)
        first = rc;
}

void CopyFilesOfDirectory(const std::string& directory, const std::string& targetDirectory,
                          const std::vector<TreeEntry>& entries, TreeCopyFailures& failures,
                          CopyProgress* progress) {
    for (const TreeEntry& entry : entries) {
        if (entry.Kind() == EntryKind::kDirectory)
            continue;
        if (progress)
            progress->Starting(entry.name, entry.size);
        const std::string source = JoinPath(directory, entry.name);
        const std::string target = JoinPath(targetDirectory, entry.name);
        // Option 0 never replaces an existing target, and Done is called only on success, so the
        // progress counts only copied files and bytes.
        if (APIRET rc = DosCopy(source.c_str(), target.c_str(), 0); rc != NO_ERROR)
            failures.Note(rc);
        else if (progress)
            progress->Done();
    }
}

TreeCopyResult CopyTree(ULONG sourceDrive, const std::string& sourceDirectory,
                        const std::string& targetPath, HWND errorOwner, CopyProgress* progress) {
    // The top directory is created before the walk; when it exists already or cannot be made,
    // nothing is copied and that one box is shown.
    if (APIRET rc = DosCreateDir(targetPath.c_str(), nullptr); rc != NO_ERROR) {
        ShowFailure(errorOwner, rc);
        return TreeCopyResult::kFailed;
    }
    const bool inside = TargetInsideSource(sourceDirectory, targetPath);
    DirectorySearch search;
    std::vector<TreeEntry> entries;
    TreeCopyFailures failures;
    // A stack of pending directories, taken from the back, makes the walk depth-first; it starts
    // with the source named on its drive.
    std::vector<PendingDirectory> pending{{OnDrive(sourceDrive, sourceDirectory), targetPath}};
    while (!pending.empty()) {
        PendingDirectory directory = std::move(pending.back());
        pending.pop_back();
        // An unreadable directory is noted and skipped, and its already created target stays
        // empty.
        if (APIRET rc = ListDirectory(directory.source, search, entries); rc != NO_ERROR) {
            failures.Note(rc);
            continue;
        }
        CopyFilesOfDirectory(directory.source, directory.target, entries, failures, progress);
        // Pushed in reverse, so subdirectories are copied in the order listed.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->Kind() != EntryKind::kDirectory)
                continue;
            std::string source = JoinPath(directory.source, entry->name);
            // The copy being made is left out, else the walk would go down into what it has just
            // created.
            if (inside && SamePathIgnoringCase(source, targetPath))
                continue;
            std::string target = JoinPath(directory.target, entry->name);
            // Each subdirectory's target is created before it is pushed, so popping it only has to
            // copy its contents.
            if (APIRET rc = DosCreateDir(target.c_str(), nullptr); rc != NO_ERROR) {
                failures.Note(rc);
                continue;
            }
            pending.push_back({std::move(source), std::move(target)});
        }
    }
    if (failures.count == 0)
        return TreeCopyResult::kCopied;
    // The walk has copied all it could; one box shows the first failure however many there were.
    ShowFailure(errorOwner, failures.first);
    return TreeCopyResult::kFailed;
}
