// Reading a directory in batches: up to 100 FIL_STANDARD entries per call into
// one 28,600-byte buffer, DosFindFirst and DosFindNext until a short batch or
// a failure, then DosFindClose.
#pragma once

#include <os2.h>

#include <memory>

// One batch as the system returned it: entries linked by oNextEntryOffset.
class SearchBatch {
  public:
    SearchBatch(const BYTE* buffer, ULONG count) : buffer_(buffer), count_(count) {}

    ULONG Count() const { return count_; }

    // Calls visit(entry) for each entry, in the order returned.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        const BYTE* position = buffer_;
        for (ULONG i = 0; i < count_; ++i) {
            const auto* entry = reinterpret_cast<const FILEFINDBUF3*>(position);
            visit(*entry);
            if (entry->oNextEntryOffset == 0)
                break;
            position += entry->oNextEntryOffset;
        }
    }

  private:
    const BYTE* buffer_;
    ULONG count_;
};

class DirectorySearch {
  public:
    static constexpr ULONG kBufferBytes = 28600;
    static constexpr ULONG kEntriesPerBatch = 100;

    DirectorySearch();

    // Searches `pattern` with the attribute word and hands every batch to
    // addBatch(const SearchBatch&).  `handle` is HDIR_SYSTEM (the thread's
    // shared handle) or HDIR_CREATE (a new one).  Returns the result of the
    // first call; a search that finds nothing adds nothing.
    template <typename AddBatch>
    APIRET Run(PCSZ pattern, HDIR handle, ULONG attributes, AddBatch&& addBatch) {
        ULONG count = kEntriesPerBatch;
        APIRET firstResult = DosFindFirst(pattern, &handle, attributes, buffer_.get(), kBufferBytes,
                                          &count, FIL_STANDARD);
        for (APIRET rc = firstResult; rc == NO_ERROR;) {
            addBatch(SearchBatch(Buffer(), count));
            if (!BatchWasFull(count))
                break;
            count = kEntriesPerBatch;
            rc = DosFindNext(handle, buffer_.get(), kBufferBytes, &count);
        }
        if (handle != HDIR_CREATE)
            DosFindClose(handle);
        return firstResult;
    }

  private:
    const BYTE* Buffer() const { return reinterpret_cast<const BYTE*>(buffer_.get()); }

    // A batch is full when it holds 100 entries, or when the buffer had no
    // room for one more entry of the longest name: more may follow either way.
    bool BatchWasFull(ULONG count) const;

    // 8-byte units: the entries' 64-bit sizes must be aligned.
    std::unique_ptr<ULONGLONG[]> buffer_;
};
