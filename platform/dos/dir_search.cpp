// DosFindFirst, DosFindNext, DosFindClose at FIL_STANDARD.
//
// One open directory per search; entries are statted relative to it, and the
// buffer is filled in place, so a search allocates nothing per entry.
#include "file_attributes.h"
#include "name_mapping.h"
#include "name_match.h"
#include "open_directory.h"
#include "path_resolve.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr size_t kHeaderSize = offsetof(FILEFINDBUF3, achName);
constexpr size_t kEntryAlignment = alignof(FILEFINDBUF3);
constexpr ULONG kMayHaveMask = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;
constexpr size_t kMaxName = 255;

size_t EntrySize(size_t nameLength) {
    const size_t raw = kHeaderSize + nameLength + 1;
    return (raw + kEntryAlignment - 1) & ~(kEntryAlignment - 1);
}

// "." and ".." are never hidden, whatever their leading period says.
enum class NameKind { kDotEntry, kOrdinary };

// An entry built but not yet placed in a caller's buffer.
struct Entry {
    FILEFINDBUF3 header;  // the fields before achName
    std::string name;     // OS/2 form
};

class Search {
  public:
    ~Search() {
        if (dir_)
            closedir(dir_);
    }

    APIRET Open(const dos::ResolvedPath& directory, std::string_view pattern, ULONG attributes);
    // Fills the buffer with up to want entries.
    APIRET Fill(char* buffer, ULONG size, ULONG want, ULONG& got);

    std::mutex mutex;  // one caller at a time per search

  private:
    bool NextEntry(Entry& entry);
    bool NextDotEntry(Entry& entry);
    bool NextSingleEntry(Entry& entry);
    bool NextDirectoryEntry(Entry& entry);
    // Whether the entry's type alone fails the attribute filter.
    bool TypeRulesOut(unsigned char type) const;
    // Fills the header from the entry's host file; false when it vanished or
    // does not pass the attribute filter.
    bool Describe(const char* hostName, NameKind kind, Entry& entry);
    ULONG StoredAttributes(const char* hostName);

    DIR* dir_ = nullptr;
    std::string hostDir_;  // ends with "/"
    std::string pattern_;
    ULONG mayHave_ = 0;
    ULONG mustHave_ = 0;
    int dotsLeft_ = 0;
    bool single_ = false;
    bool exhausted_ = false;
    std::string singleName_;
    bool xattrs_ = true;
    dos::TimeConverter times_;
    Entry pending_;
    bool hasPending_ = false;
    std::string pathScratch_;
};

APIRET Search::Open(const dos::ResolvedPath& directory, std::string_view pattern,
                    ULONG attributes) {
    mayHave_ = attributes & 0xFF;
    mustHave_ = (attributes >> 8) & 0xFF;
    mayHave_ |= mustHave_;
    pattern_ = pattern;
    hostDir_ = directory.hostPath == "/" ? "/" : directory.hostPath + "/";
    const int fd = open(directory.hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
    if (APIRET rc = dos::AdoptDirectoryFd(fd, dos::HasWildcards(pattern), dir_); rc != NO_ERROR)
        return rc;
    if (!dos::HasWildcards(pattern)) {
        single_ = true;
        singleName_ = dos::Os2NameToHost(pattern);
        return NO_ERROR;
    }
    dotsLeft_ = directory.relativePath.empty() ? 0 : 2;
    return NO_ERROR;
}

ULONG Search::StoredAttributes(const char* hostName) {
    if (!xattrs_)
        return 0;
    pathScratch_.assign(hostDir_).append(hostName);
    ULONG stored = 0;
    if (dos::ReadDosAttrib(pathScratch_.c_str(), stored) == dos::XattrLookup::kUnsupported)
        xattrs_ = false;
    return stored & dos::kXattrAttributes;
}

bool Search::Describe(const char* hostName, NameKind kind, Entry& entry) {
    const int fd = dirfd(dir_);
    struct statx sx;
    const unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
    if (statx(fd, hostName, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) != 0)
        return false;
    ULONG attributes = 0;
    if (S_ISLNK(sx.stx_mode)) {
        attributes |= FILE_LINK;
        struct statx target;
        if (statx(fd, hostName, AT_NO_AUTOMOUNT, mask, &target) == 0)
            sx = target;
    }
    const bool directory = S_ISDIR(sx.stx_mode);
    if (directory)
        attributes |= FILE_DIRECTORY;
    if (!(sx.stx_mode & S_IWUSR))
        attributes |= FILE_READONLY;
    if (kind == NameKind::kOrdinary) {
        if (hostName[0] == '.')
            attributes |= FILE_HIDDEN;
        attributes |= StoredAttributes(hostName);
    }
    if ((attributes & ~mayHave_ & kMayHaveMask) != 0)
        return false;
    if ((attributes & mustHave_) != mustHave_)
        return false;

    FILEFINDBUF3& h = entry.header;
    h.oNextEntryOffset = 0;
    const bool hasBirth = (sx.stx_mask & STATX_BTIME) != 0;
    times_.Convert(hasBirth ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec, h.fdateCreation,
                   h.ftimeCreation);
    times_.Convert(sx.stx_atime.tv_sec, h.fdateLastAccess, h.ftimeLastAccess);
    times_.Convert(sx.stx_mtime.tv_sec, h.fdateLastWrite, h.ftimeLastWrite);
    h.cbFile = directory ? 0 : sx.stx_size;
    h.cbFileAlloc = directory ? 0 : sx.stx_blocks * 512;
    h.attrFile = attributes;
    return true;
}

bool Search::NextDotEntry(Entry& entry) {
    while (dotsLeft_ > 0) {
        const char* name = dotsLeft_ == 2 ? "." : "..";
        --dotsLeft_;
        if (!dos::MatchesOs2Pattern(pattern_, name))
            continue;
        if (!Describe(name, NameKind::kDotEntry, entry))
            continue;
        entry.name = name;
        return true;
    }
    return false;
}

bool Search::NextSingleEntry(Entry& entry) {
    single_ = false;
    const std::string name = std::move(singleName_);
    if (name.size() > kMaxName || !Describe(name.c_str(), NameKind::kOrdinary, entry))
        return false;
    entry.name = dos::HostNameToOs2(name);
    // Found as written: no other name can match, so the search is over.
    dotsLeft_ = 0;
    exhausted_ = true;
    return entry.name.size() <= kMaxName;
}

bool Search::NextDirectoryEntry(Entry& entry) {
    while (dirent* d = readdir(dir_)) {
        const char* name = d->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        if (TypeRulesOut(d->d_type))
            continue;
        entry.name.clear();
        dos::AppendHostNameAsOs2(name, entry.name);
        if (entry.name.size() > kMaxName)
            continue;  // cannot be named in OS/2 terms
        if (!dos::MatchesOs2Pattern(pattern_, entry.name))
            continue;
        if (Describe(name, NameKind::kOrdinary, entry))
            return true;
    }
    return false;
}

// The type the directory itself reports decides the directory bit without a
// stat: a search for directories only (the tree's) passes over a level of
// 100,000 files at the speed of reading the names. A link, or a file system
// that does not say, is statted.
bool Search::TypeRulesOut(unsigned char type) const {
    if (type == DT_DIR)
        return (mayHave_ & FILE_DIRECTORY) == 0;
    const bool neverADirectory = type != DT_LNK && type != DT_UNKNOWN;
    return neverADirectory && (mustHave_ & FILE_DIRECTORY) != 0;
}

bool Search::NextEntry(Entry& entry) {
    if (hasPending_) {
        std::swap(entry, pending_);
        hasPending_ = false;
        return true;
    }
    if (single_ && NextSingleEntry(entry))
        return true;
    if (exhausted_)
        return false;
    // A name without wildcards that is not there as written is looked for
    // ignoring case.
    return NextDotEntry(entry) || NextDirectoryEntry(entry);
}

APIRET Search::Fill(char* buffer, ULONG size, ULONG want, ULONG& got) {
    got = 0;
    size_t used = 0;
    FILEFINDBUF3* previous = nullptr;
    Entry entry;
    entry.name.reserve(kMaxName * 3);
    while (got < want && NextEntry(entry)) {
        const size_t entrySize = EntrySize(entry.name.size());
        if (used + entrySize > size) {
            std::swap(pending_, entry);
            hasPending_ = true;
            break;
        }
        auto* placed = reinterpret_cast<FILEFINDBUF3*>(buffer + used);
        std::memcpy(static_cast<void*>(placed), &entry.header, kHeaderSize);
        placed->cchName = static_cast<UCHAR>(entry.name.size());
        std::memcpy(placed->achName, entry.name.c_str(), entry.name.size() + 1);
        if (previous)
            previous->oNextEntryOffset = static_cast<ULONG>(reinterpret_cast<char*>(placed) -
                                                            reinterpret_cast<char*>(previous));
        previous = placed;
        used += entrySize;
        ++got;
    }
    if (got > 0)
        return NO_ERROR;
    return hasPending_ ? ERROR_BUFFER_OVERFLOW : ERROR_NO_MORE_FILES;
}

// Searches: HDIR_SYSTEM is one per thread; created handles are shared.
thread_local std::shared_ptr<Search> systemSearch;
std::mutex handlesMutex;  // guards createdSearches and nextHandle
std::map<HDIR, std::shared_ptr<Search>> createdSearches;
HDIR nextHandle = 2;

std::shared_ptr<Search> FindSearch(HDIR handle) {
    if (handle == HDIR_SYSTEM)
        return systemSearch;
    std::lock_guard lock(handlesMutex);
    auto it = createdSearches.find(handle);
    return it == createdSearches.end() ? nullptr : it->second;
}

void StoreSearch(HDIR handle, std::shared_ptr<Search> search) {
    if (handle == HDIR_SYSTEM) {
        systemSearch = std::move(search);
        return;
    }
    std::lock_guard lock(handlesMutex);
    if (search)
        createdSearches[handle] = std::move(search);
    else
        createdSearches.erase(handle);
}

HDIR NewHandle() {
    std::lock_guard lock(handlesMutex);
    while (createdSearches.count(nextHandle) || nextHandle == HDIR_SYSTEM ||
           nextHandle == HDIR_CREATE)
        ++nextHandle;
    return nextHandle++;
}

// Splits "X:\DIR\*.TXT" into the directory part and the name pattern.
void SplitSpec(std::string_view spec, std::string& directory, std::string_view& pattern) {
    const size_t slash = spec.find_last_of("\\/");
    const size_t colon = spec.size() >= 2 && spec[1] == ':' ? 2 : 0;
    if (slash == std::string_view::npos) {
        directory = std::string(spec.substr(0, colon));
        pattern = spec.substr(colon);
    } else {
        directory = std::string(spec.substr(0, slash + 1));
        pattern = spec.substr(slash + 1);
    }
    if (directory.empty() || directory == std::string(spec.substr(0, colon)))
        directory += ".";
}

}  // namespace

APIRET DosFindFirst(PCSZ pszFileSpec, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    PULONG pcFileNames, ULONG ulInfoLevel) {
    if (!pszFileSpec || !phdir || !pfindbuf || !pcFileNames || *pcFileNames == 0)
        return ERROR_INVALID_PARAMETER;
    if (ulInfoLevel != FIL_STANDARD)
        return ERROR_INVALID_LEVEL;
    const HDIR requested = *phdir;
    if (requested != HDIR_SYSTEM && requested != HDIR_CREATE && !FindSearch(requested))
        return ERROR_INVALID_HANDLE;

    std::string directory;
    std::string_view pattern;
    SplitSpec(pszFileSpec, directory, pattern);
    if (pattern.empty())
        return ERROR_FILE_NOT_FOUND;
    dos::ResolvedPath resolved;
    if (APIRET rc = dos::ResolveOs2Name(directory, dos::LastComponent::kLookUp, resolved);
        rc != NO_ERROR)
        return rc;
    auto search = std::make_shared<Search>();
    if (APIRET rc = search->Open(resolved, pattern, flAttribute); rc != NO_ERROR)
        return rc;

    ULONG got = 0;
    const APIRET rc = search->Fill(static_cast<char*>(pfindbuf), cbBuf, *pcFileNames, got);
    *pcFileNames = got;
    const HDIR handle = requested == HDIR_CREATE ? NewHandle() : requested;
    if (rc != NO_ERROR) {
        if (requested != HDIR_CREATE)
            StoreSearch(requested, nullptr);
        return rc;
    }
    StoreSearch(handle, std::move(search));
    *phdir = handle;
    return NO_ERROR;
}

APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, PULONG pcFilenames) {
    if (!pfindbuf || !pcFilenames || *pcFilenames == 0)
        return ERROR_INVALID_PARAMETER;
    const auto search = FindSearch(hDir);
    if (!search)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(search->mutex);
    ULONG got = 0;
    const APIRET rc = search->Fill(static_cast<char*>(pfindbuf), cbfindbuf, *pcFilenames, got);
    *pcFilenames = got;
    return rc;
}

APIRET DosFindClose(HDIR hDir) {
    if (!FindSearch(hDir))
        return ERROR_INVALID_HANDLE;
    StoreSearch(hDir, nullptr);
    return NO_ERROR;
}
