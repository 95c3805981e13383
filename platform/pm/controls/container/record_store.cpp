#include "record_store.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

namespace container {
namespace {

constexpr std::size_t kHeaderBytes = (sizeof(RecordNode) + alignof(std::max_align_t) - 1) /
                                     alignof(std::max_align_t) * alignof(std::max_align_t);

std::size_t RecordBytes(RecordKind kind) {
    return kind == RecordKind::kMini ? sizeof(MINIRECORDCORE) : sizeof(RECORDCORE);
}

}  // namespace

PRECORDCORE RecordNode::Record() {
    return reinterpret_cast<PRECORDCORE>(reinterpret_cast<char*>(this) + kHeaderBytes);
}

RecordStore::~RecordStore() {
    Remove(nullptr, 0, FreeMode::kFree);
    while (loose_) {
        RecordNode* node = loose_;
        RemoveLoose(node);
        ReleaseNode(node);
    }
}

RecordNode* RecordStore::NodeOf(PRECORDCORE record) {
    return reinterpret_cast<RecordNode*>(reinterpret_cast<char*>(record) - kHeaderBytes);
}

RecordNode* RecordStore::Owned(PRECORDCORE record) const {
    if (!record) {
        return nullptr;
    }
    RecordNode* node = NodeOf(record);
    if (node == lastHandedOut_) {
        return node;
    }
    return owned_.count(node) ? node : nullptr;
}

RecordNode* RecordStore::InsertedNode(PRECORDCORE record) const {
    RecordNode* node = Owned(record);
    return node && node->inserted ? node : nullptr;
}

PRECORDCORE RecordStore::Allocate(ULONG extraBytes, ULONG count) {
    const std::size_t standard = RecordBytes(kind_);
    PRECORDCORE first = nullptr;
    PRECORDCORE last = nullptr;
    for (ULONG i = 0; i < count; ++i) {
        void* block = std::calloc(1, kHeaderBytes + standard + extraBytes);
        if (!block) {
            while (first) {
                PRECORDCORE next = first->preccNextRecord;
                RecordNode* node = NodeOf(first);
                RemoveLoose(node);
                ReleaseNode(node);
                first = next;
            }
            return nullptr;
        }
        auto* node = static_cast<RecordNode*>(block);
        owned_.insert(node);
        AddLoose(node);
        PRECORDCORE record = node->Record();
        record->cb = static_cast<ULONG>(standard);
        (last ? last->preccNextRecord : first) = record;
        last = record;
    }
    return first;
}

bool RecordStore::Free(PRECORDCORE* records, ULONG count) {
    for (ULONG i = 0; i < count; ++i) {
        RecordNode* node = Owned(records[i]);
        if (!node || node->inserted) {
            return false;
        }
    }
    for (ULONG i = 0; i < count; ++i) {
        RecordNode* node = NodeOf(records[i]);
        RemoveLoose(node);
        ReleaseNode(node);
    }
    return true;
}

LONG RecordStore::Insert(PRECORDCORE first, const RECORDINSERT& where) {
    RecordNode* parent = nullptr;
    if (where.pRecordParent) {
        parent = InsertedNode(where.pRecordParent);
        if (!parent) {
            return -1;
        }
    }
    const auto order = reinterpret_cast<std::uintptr_t>(where.pRecordOrder);
    RecordNode* after = nullptr;
    if (order == CMA_END) {
        after = parent ? parent->lastChild : lastRoot_;
    } else if (order != CMA_FIRST) {
        after = InsertedNode(where.pRecordOrder);
        if (!after || after->parent != parent) {
            return -1;
        }
    }
    if (where.cRecordsInsert == 0) {
        return -1;
    }
    // Validate the whole chain first so that a bad record inserts nothing;
    // `inserted` marks records already seen, which catches a looping chain.
    std::vector<RecordNode*> chain;
    chain.reserve(where.cRecordsInsert);
    PRECORDCORE record = first;
    for (ULONG i = 0; i < where.cRecordsInsert; ++i) {
        RecordNode* node = Owned(record);
        if (!node || node->inserted) {
            for (RecordNode* seen : chain) {
                seen->inserted = false;
            }
            return -1;
        }
        node->inserted = true;
        chain.push_back(node);
        record = record->preccNextRecord;
    }
    for (RecordNode* node : chain) {
        RemoveLoose(node);
        Link(node, parent, after);
        after = node;
    }
    count_ += static_cast<ULONG>(chain.size());
    ++generation_;
    CheckLinks();
    return static_cast<LONG>(count_);
}

LONG RecordStore::Remove(PRECORDCORE* records, ULONG count, FreeMode mode) {
    std::vector<RecordNode*> detached;
    if (count == 0) {
        for (RecordNode* node = firstRoot_; node; node = node->next) {
            detached.push_back(node);
        }
        firstRoot_ = lastRoot_ = nullptr;
    } else {
        for (ULONG i = 0; i < count; ++i) {
            if (!InsertedNode(records[i])) {
                return -1;
            }
        }
        // Unlinking every record before releasing any keeps a child that is
        // named after its own parent in the array from being touched once freed;
        // a record named twice is unlinked once.
        for (ULONG i = 0; i < count; ++i) {
            RecordNode* node = NodeOf(records[i]);
            if (node->inserted) {
                Unlink(node);
                node->inserted = false;
                detached.push_back(node);
            }
        }
    }
    for (RecordNode* node : detached) {
        ReleaseSubtree(node, mode);
    }
    ++generation_;
    CheckLinks();
    return static_cast<LONG>(count_);
}

PRECORDCORE RecordStore::Query(PRECORDCORE record, ULONG relation, bool& valid) const {
    valid = true;
    if (relation == CMA_FIRST) {
        return HandOut(firstRoot_);
    }
    if (relation == CMA_LAST) {
        return HandOut(lastRoot_);
    }
    RecordNode* node = InsertedNode(record);
    if (!node) {
        valid = false;
        return nullptr;
    }
    RecordNode* found = nullptr;
    switch (relation) {
        case CMA_NEXT:
            found = node->next;
            break;
        case CMA_PREV:
            found = node->prev;
            break;
        case CMA_FIRSTCHILD:
            found = node->firstChild;
            break;
        case CMA_LASTCHILD:
            found = node->lastChild;
            break;
        case CMA_PARENT:
            found = node->parent;
            break;
        default:
            valid = false;
            break;
    }
    return HandOut(found);
}

PRECORDCORE RecordStore::HandOut(RecordNode* node) const {
    if (!node) {
        return nullptr;
    }
    lastHandedOut_ = node;
    return node->Record();
}

RecordNode* RecordStore::NextInItemOrder(RecordNode* from) const {
    if (!from) {
        return firstRoot_;
    }
    if (from->firstChild) {
        return from->firstChild;
    }
    for (RecordNode* node = from; node; node = node->parent) {
        if (node->next) {
            return node->next;
        }
    }
    return nullptr;
}

bool RecordStore::IsWithin(const RecordNode* node, const RecordNode* ancestor) {
    for (; node; node = node->parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

RecordNode* RecordStore::NextWithEmphasis(RecordNode* from, ULONG emphasis) const {
    for (RecordNode* node = NextInItemOrder(from); node; node = NextInItemOrder(node)) {
        if ((node->Record()->flRecordAttr & emphasis) == emphasis) {
            lastHandedOut_ = node;
            return node;
        }
    }
    return nullptr;
}

void RecordStore::Sort(PFNCNRSORT compare, PVOID user) {
    std::vector<RecordNode*> scratch;
    SortLevel(nullptr, compare, user, scratch);
    ++generation_;
    CheckLinks();
}

void RecordStore::SortLevel(RecordNode* parent, PFNCNRSORT compare, PVOID user,
                            std::vector<RecordNode*>& scratch) {
    scratch.clear();
    for (RecordNode* node = parent ? parent->firstChild : firstRoot_; node; node = node->next) {
        scratch.push_back(node);
    }
    std::stable_sort(scratch.begin(), scratch.end(), [&](RecordNode* a, RecordNode* b) {
        return compare(a->Record(), b->Record(), user) < 0;
    });
    RecordNode* previous = nullptr;
    for (RecordNode* node : scratch) {
        node->prev = previous;
        node->next = nullptr;
        if (previous) {
            previous->next = node;
        }
        previous = node;
    }
    RecordNode* head = scratch.empty() ? nullptr : scratch.front();
    (parent ? parent->firstChild : firstRoot_) = head;
    (parent ? parent->lastChild : lastRoot_) = previous;
    for (RecordNode* node = head; node; node = node->next) {
        if (node->firstChild) {
            SortLevel(node, compare, user, scratch);
        }
    }
}

void RecordStore::Link(RecordNode* node, RecordNode* parent, RecordNode* after) {
    RecordNode*& head = parent ? parent->firstChild : firstRoot_;
    RecordNode*& tail = parent ? parent->lastChild : lastRoot_;
    node->parent = parent;
    node->prev = after;
    node->next = after ? after->next : head;
    (node->next ? node->next->prev : tail) = node;
    (after ? after->next : head) = node;
}

void RecordStore::Unlink(RecordNode* node) {
    RecordNode*& head = node->parent ? node->parent->firstChild : firstRoot_;
    RecordNode*& tail = node->parent ? node->parent->lastChild : lastRoot_;
    (node->prev ? node->prev->next : head) = node->next;
    (node->next ? node->next->prev : tail) = node->prev;
    node->parent = node->prev = node->next = nullptr;
}

void RecordStore::ReleaseSubtree(RecordNode* node, FreeMode mode) {
    RecordNode* child = node->firstChild;
    while (child) {
        RecordNode* next = child->next;
        ReleaseSubtree(child, mode);
        child = next;
    }
    node->firstChild = node->lastChild = nullptr;
    node->parent = node->prev = node->next = nullptr;
    node->inserted = false;
    --count_;
    if (mode == FreeMode::kFree) {
        ReleaseNode(node);
    } else {
        AddLoose(node);
    }
}

void RecordStore::AddLoose(RecordNode* node) {
    node->prev = nullptr;
    node->next = loose_;
    if (loose_) {
        loose_->prev = node;
    }
    loose_ = node;
}

void RecordStore::RemoveLoose(RecordNode* node) {
    (node->prev ? node->prev->next : loose_) = node->next;
    if (node->next) {
        node->next->prev = node->prev;
    }
    node->prev = node->next = nullptr;
}

void RecordStore::CheckLinks() const {
#ifndef NDEBUG
    assert(CheckLevel(nullptr, firstRoot_, lastRoot_) == count_);
#endif
}

#ifndef NDEBUG
// Returns the records of the level and below; asserts the links agree.
ULONG RecordStore::CheckLevel(const RecordNode* parent, const RecordNode* first,
                              const RecordNode* last) const {
    ULONG seen = 0;
    const RecordNode* previous = nullptr;
    for (const RecordNode* node = first; node; previous = node, node = node->next) {
        assert(node->inserted && owned_.count(node) && node->parent == parent);
        assert(node->prev == previous);
        seen += 1 + CheckLevel(node, node->firstChild, node->lastChild);
    }
    assert(previous == last);
    return seen;
}
#endif

void RecordStore::ReleaseNode(RecordNode* node) {
    if (node == lastHandedOut_) {
        lastHandedOut_ = nullptr;
    }
    owned_.erase(node);
    std::free(node);
}

}  // namespace container
