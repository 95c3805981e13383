#include "case_index.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <mutex>
#include <unordered_map>

namespace dos {

namespace {

constexpr size_t kIndexes = 4;

struct DirectoryIndex {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified {};
    std::unordered_map<std::string, std::string> byFoldedName;
};

// Guards the indexes; lookups are short.
std::mutex indexMutex;
std::array<DirectoryIndex, kIndexes> indexes;
size_t nextSlot = 0;

std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void AddName(DirectoryIndex& index, const std::string& name) {
    auto [it, added] = index.byFoldedName.emplace(Folded(name), name);
    if (!added && name < it->second)
        it->second = name;
}

bool Build(DirectoryIndex& index, const std::string& path, const struct stat& st) {
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    index.path = path;
    index.device = st.st_dev;
    index.inode = st.st_ino;
    index.modified = st.st_mtim;
    index.byFoldedName.clear();
    while (dirent* entry = readdir(dir))
        AddName(index, entry->d_name);
    closedir(dir);
    return true;
}

DirectoryIndex* Current(const std::string& path, const struct stat& st) {
    for (auto& index : indexes)
        if (index.path == path && index.device == st.st_dev && index.inode == st.st_ino &&
            SameTime(index.modified, st.st_mtim))
            return &index;
    return nullptr;
}

}  // namespace

CaseLookup FindIgnoringCase(const std::string& directory, std::string& name) {
    struct stat st;
    if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return CaseLookup::kNoDirectory;
    std::lock_guard lock(indexMutex);
    DirectoryIndex* index = Current(directory, st);
    if (!index) {
        index = &indexes[nextSlot];
        nextSlot = (nextSlot + 1) % kIndexes;
        if (!Build(*index, directory, st)) {
            index->path.clear();
            return CaseLookup::kNoDirectory;
        }
    }
    const auto it = index->byFoldedName.find(Folded(name));
    if (it == index->byFoldedName.end())
        return CaseLookup::kNotFound;
    name = it->second;
    return CaseLookup::kFound;
}

void NoteNameAdded(const std::string& directory, const std::string& name, int directoryFd) {
    std::lock_guard lock(indexMutex);
    for (auto& index : indexes) {
        if (index.path != directory)
            continue;
        struct stat st;
        // Another process changing the directory at the same instant goes
        // unnoticed until its next change: the cost is a case-variant not found.
        const int rc = directoryFd >= 0 ? fstat(directoryFd, &st) : stat(directory.c_str(), &st);
        if (rc != 0) {
            index.path.clear();
            return;
        }
        AddName(index, name);
        index.modified = st.st_mtim;
    }
}

}  // namespace dos
