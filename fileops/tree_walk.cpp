// ListDirectory and the path joins of the tree walks.
#include "fileops/tree_walk.h"

#include <cstring>

#include "panels/directory_search.h"

EntryKind KindOfAttributes(ULONG attributes) {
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
    const std::string pattern = JoinPath(directory, "*.*");
    APIRET rc =
        search.Run(pattern.c_str(), HDIR_CREATE, kAllEntries, [&](const SearchBatch& batch) {
            batch.ForEach([&](const FILEFINDBUF3& found) {
                if (std::strcmp(found.achName, ".") == 0 || std::strcmp(found.achName, "..") == 0)
                    return;
                entries.push_back(TreeEntry{found.achName, found.attrFile, found.cbFile});
            });
        });
    return rc == ERROR_NO_MORE_FILES ? NO_ERROR : rc;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    std::string path = directory;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + name;
}

std::string OnDrive(ULONG drive, const std::string& relativePath) {
    std::string path{DriveLetter(drive), ':'};
    if (relativePath.empty() || relativePath.front() != '\\')
        path += '\\';
    return path + relativePath;
}
