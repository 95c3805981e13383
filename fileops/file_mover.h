// Moving one file or link at a time.  Within one file system a move is a
// rename: nothing is copied and the data is never in two places.  Across file
// systems it is a copy, and the source is deleted only once the copy is on
// the target's disk, so a crash or power cut can never lose both; the sources
// wait in a batch so that one flush serves many small files.
#pragma once

#include <os2.h>

#include <functional>
#include <string>
#include <vector>

class FileMover {
  public:
    enum class How { kRenamed, kCopied };

    // `targetDirectory` ("D:\X") is where every target of the run lies.
    explicit FileMover(std::string targetDirectory);

    // Moves `source` to `target`; an existing target is replaced only with
    // `replace`.  After kCopied the source is deleted by a later Flush;
    // `record` is handed back then.
    APIRET Move(const std::string& source, const std::string& target, bool replace,
                PRECORDCORE record, How& how);

    bool BatchFull() const;
    bool HasPending() const { return !pending_.empty(); }

    // Writes the copies to disk, then deletes their sources, calling
    // deleted(record) for each source that is gone.  A failed flush deletes
    // nothing and returns its code.
    APIRET Flush(const std::function<void(PRECORDCORE)>& deleted);

  private:
    struct PendingSource {
        std::string path;
        PRECORDCORE record;
    };

    std::string targetDirectory_;
    std::vector<PendingSource> pending_;
    ULONGLONG pendingBytes_ = 0;
};
