// The records of one container: allocation, insertion, removal, the tree links
// between them and the walks over them (item order, emphasis), and sorting.
#pragma once

#include <os2.h>

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace container {

// Bookkeeping that precedes every record in its allocation, so that a
// RECORDCORE pointer reaches its links in constant time.
struct RecordNode {
    bool inserted;
    RecordNode* parent;
    RecordNode* firstChild;
    RecordNode* lastChild;
    RecordNode* prev;  // siblings while inserted; the list of loose records before that
    RecordNode* next;
    LONG textWidth;       // width of the record's text in the current view
    ULONG measuredEpoch;  // the layout's epoch when textWidth was measured; 0 never
    ULONG row;            // index in the rows of the current view (see ViewLayout)

    PRECORDCORE Record();
    const RECORDCORE* Record() const { return const_cast<RecordNode*>(this)->Record(); }
};

enum class RecordKind { kFull, kMini };
enum class FreeMode { kKeep, kFree };

class RecordStore {
  public:
    explicit RecordStore(RecordKind kind) : kind_(kind) {}
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // A chain of `count` zeroed records with `extraBytes` after the standard
    // part, linked through preccNextRecord; none when count is 0.
    PRECORDCORE Allocate(ULONG extraBytes, ULONG count);
    // Releases records that are not inserted; false when one is inserted or not ours.
    bool Free(PRECORDCORE* records, ULONG count);

    // Inserts `count` records of the chain starting at `first`. Returns the
    // number of records in the container, or -1 when a record is invalid or
    // already inserted, or the order/parent record is not in the container.
    LONG Insert(PRECORDCORE first, const RECORDINSERT& where);
    // Removes the records (with their children) or, with count 0, all of them.
    // Returns the records left, or -1 when a record is not in the container.
    LONG Remove(PRECORDCORE* records, ULONG count, FreeMode mode);

    // CM_QUERYRECORD: relation CMA_FIRST/LAST/NEXT/PREV/FIRSTCHILD/LASTCHILD/PARENT.
    // Returns none when there is no such record; `valid` false for a bad request.
    PRECORDCORE Query(PRECORDCORE record, ULONG relation, bool& valid) const;
    // The record after `from` in item order (depth first), or the first one when
    // `from` is none; children of collapsed records are included.
    RecordNode* NextInItemOrder(RecordNode* from) const;
    // The first record after `from` (or from the start) with all `emphasis` bits.
    RecordNode* NextWithEmphasis(RecordNode* from, ULONG emphasis) const;

    // Sorts every level; records that compare equal keep their order.
    void Sort(PFNCNRSORT compare, PVOID user);

    static RecordNode* NodeOf(PRECORDCORE record);
    // The node when `record` was allocated by this store (inserted or not).
    RecordNode* Owned(PRECORDCORE record) const;
    RecordNode* InsertedNode(PRECORDCORE record) const;

    RecordKind Kind() const { return kind_; }
    RecordNode* FirstRoot() const { return firstRoot_; }
    // Whether `node` is `ancestor` or lies below it.
    static bool IsWithin(const RecordNode* node, const RecordNode* ancestor);
    ULONG Count() const { return count_; }
    // Changes whenever records are inserted, removed, sorted or expanded.
    ULONG Generation() const { return generation_; }
    void Touch() { ++generation_; }

  private:
    void Link(RecordNode* node, RecordNode* parent, RecordNode* after);
    void Unlink(RecordNode* node);
    void ReleaseSubtree(RecordNode* node, FreeMode mode);
    void AddLoose(RecordNode* node);
    void RemoveLoose(RecordNode* node);
    void ReleaseNode(RecordNode* node);
    // Remembers the record a walk was last given, so that asking for the one
    // after it skips the search of `owned_`.
    PRECORDCORE HandOut(RecordNode* node) const;
    void SortLevel(RecordNode* parent, PFNCNRSORT compare, PVOID user,
                   std::vector<RecordNode*>& scratch);
    // Debug builds check every link after each change; release builds skip it.
    void CheckLinks() const;
    ULONG CheckLevel(const RecordNode* parent, const RecordNode* first,
                     const RecordNode* last) const;

    RecordKind kind_;
    RecordNode* firstRoot_ = nullptr;
    RecordNode* lastRoot_ = nullptr;
    RecordNode* loose_ = nullptr;  // allocated, not inserted
    // Every record this store allocated, so that a pointer the program passes
    // is checked without reading memory that may not be a record.
    std::unordered_set<const RecordNode*> owned_;
    // A record of `owned_`, or none: cleared when that record is released.
    mutable const RecordNode* lastHandedOut_ = nullptr;
    ULONG count_ = 0;
    ULONG generation_ = 0;
};

}  // namespace container
