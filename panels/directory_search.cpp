// The batch rule of DirectorySearch.
#include "panels/directory_search.h"

#include <cstddef>

namespace {

ULONG EntryBytes(const FILEFINDBUF3& entry) {
    ULONG bytes = offsetof(FILEFINDBUF3, achName) + entry.cchName + 1;
    return (bytes + 7) & ~7u;
}

}  // namespace

DirectorySearch::DirectorySearch()
    : buffer_(std::make_unique<ULONGLONG[]>(kBufferBytes / sizeof(ULONGLONG))) {}

bool DirectorySearch::BatchWasFull(ULONG count) const {
    if (count >= kEntriesPerBatch)
        return true;
    ULONG usedBytes = 0;
    ULONG offset = 0;
    SearchBatch(Buffer(), count).ForEach([&](const FILEFINDBUF3& entry) {
        usedBytes = offset + EntryBytes(entry);
        offset += entry.oNextEntryOffset;
    });
    return kBufferBytes - usedBytes < sizeof(FILEFINDBUF3);
}
