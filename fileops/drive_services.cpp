// DriveReady, the directory checks and the pointer shown meanwhile.
#include "fileops/drive_services.h"

void ShowSystemPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

// The wait pointer is shown while the query runs, since an absent medium or a network drive can
// take a while; the arrow comes back whatever the result.
bool DriveReady(ULONG drive) {
    ShowSystemPointer(SPTR_WAIT);
    FSALLOCATE allocation{};
    APIRET rc = DosQueryFSInfo(drive, FSIL_ALLOC, &allocation, sizeof(allocation));
    ShowSystemPointer(SPTR_ARROW);
    return rc == NO_ERROR;
}

DirectoryCheck DirectoryCheckOf(APIRET searchResult) {
    switch (searchResult) {
        case NO_ERROR:
        // An empty match or an entry too big for the buffer still means the directory could be
        // opened, so both count as listable.
        case ERROR_NO_MORE_FILES:
        case ERROR_BUFFER_OVERFLOW:
            return DirectoryCheck::kListable;
        case ERROR_ACCESS_DENIED:
            return DirectoryCheck::kDenied;
        default:
            return DirectoryCheck::kGone;
    }
}

DirectoryCheck CheckDirectory(ULONG drive, const std::string& directory) {
    // A path this long cannot be given to DosFindFirst as a pattern, so it is treated as gone
    // without a search.
    if (directory.size() + 6 > CCHMAXPATH)
        return DirectoryCheck::kGone;
    // '@' + drive turns drive 4 into 'D', so drive 4 and "\A" give "D:\A\*".
    std::string pattern = std::string(1, static_cast<char>('@' + drive)) + ":" + directory + "\\*";
    HDIR handle = HDIR_CREATE;
    FILEFINDBUF3 found{};
    ULONG count = 1;
    APIRET rc =
        DosFindFirst(pattern.c_str(), &handle,
                     FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM | FILE_READONLY | FILE_ARCHIVED,
                     &found, sizeof found, &count, FIL_STANDARD);
    // The search handle is open only after a successful first search, so only then is it closed.
    if (rc == NO_ERROR)
        DosFindClose(handle);
    return DirectoryCheckOf(rc);
}

std::string NearestListableDirectory(ULONG drive, const std::string& directory) {
    std::string candidate = directory;
    // Climbs one component at a time, "\A\B" to "\A" to "", and stops at "" without checking it,
    // so the root is returned unchecked.
    while (!candidate.empty() && CheckDirectory(drive, candidate) != DirectoryCheck::kListable) {
        size_t separator = candidate.find_last_of('\\');
        candidate.resize(separator == std::string::npos ? 0 : separator);
    }
    return candidate;
}
