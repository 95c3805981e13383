// CM_ messages about records, columns and the tree.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "container_control.h"

namespace container {
namespace {

MRESULT Failure() {
    return reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(-1));
}
MRESULT FromBool(bool value) {
    return MRFROMLONG(value ? TRUE : FALSE);
}

SelectionMode SelectionOf(ULONG style) {
    if (style & CCS_SINGLESEL) {
        return SelectionMode::kSingle;
    }
    return style & CCS_EXTENDSEL ? SelectionMode::kExtended : SelectionMode::kMultiple;
}

}  // namespace

ContainerControl::ContainerControl(ContainerHost& host, ULONG style)
    : host_(host),
      style_(style),
      selection_(SelectionOf(style)),
      store_(style & CCS_MINIRECORDCORE ? RecordKind::kMini : RecordKind::kFull) {
    info_.cb = sizeof(CNRINFO);
    info_.flWindowAttr = CV_ICON;
}

MRESULT ContainerControl::AllocRecord(ULONG extraBytes, ULONG count) {
    return MRFROMP(store_.Allocate(extraBytes, count));
}

MRESULT ContainerControl::FreeRecord(PRECORDCORE* records, ULONG count) {
    return FromBool(records && store_.Free(records, count));
}

MRESULT ContainerControl::InsertRecord(PRECORDCORE first, const RECORDINSERT* where) {
    if (!first || !where) {
        return MRFROMLONG(0);
    }
    const LONG count = store_.Insert(first, *where);
    if (count < 0) {
        return MRFROMLONG(0);
    }
    if (where->fInvalidateRecord) {
        InvalidateAll();
    }
    return MRFROMLONG(static_cast<ULONG>(count));
}

MRESULT ContainerControl::RemoveRecord(PRECORDCORE* records, ULONG count, USHORT flags) {
    if (count > 0 && !records) {
        return Failure();
    }
    for (ULONG i = 0; i < count; ++i) {
        if (!store_.InsertedNode(records[i])) {
            return Failure();
        }
    }
    ForgetRemoved(records, count);
    ++removals_;
    const LONG left =
        store_.Remove(records, count, flags & CMA_FREE ? FreeMode::kFree : FreeMode::kKeep);
    if (flags & CMA_INVALIDATE) {
        InvalidateAll();
    }
    return MRFROMLONG(static_cast<ULONG>(left));
}

// The cursor, the Shift anchor and a sweep must not point into records that
// leave (and may be freed).
void ContainerControl::ForgetRemoved(PRECORDCORE* records, ULONG count) {
    auto leaves = [&](const RecordNode* node) {
        if (!node) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        for (ULONG i = 0; i < count; ++i) {
            if (RecordStore::IsWithin(node, RecordStore::NodeOf(records[i]))) {
                return true;
            }
        }
        return false;
    };
    if (leaves(cursor_)) {
        cursor_ = nullptr;
    }
    if (leaves(anchor_)) {
        anchor_ = nullptr;
    }
    sweep_.active = false;
}

MRESULT ContainerControl::QueryRecord(PRECORDCORE record, USHORT relation, USHORT order) {
    (void)order;  // item order and z-order coincide: records never overlap
    bool valid = true;
    PRECORDCORE found = store_.Query(record, relation, valid);
    return valid ? MRFROMP(found) : Failure();
}

namespace {

const char* TextForView(const RECORDCORE* record, ULONG view) {
    if (view & CV_ICON)
        return record->pszIcon;
    if (view & CV_TREE)
        return record->pszTree;
    if (view & CV_NAME)
        return record->pszName;
    if (view & CV_TEXT)
        return record->pszText;
    return record->pszIcon;  // details: the text shown with the icon
}

bool TextMatches(const char* text, const SEARCHSTRING& search) {
    if (!text)
        return false;
    const std::string_view wanted = search.pszSearch;
    const std::string_view have = text;
    auto same = [&](char a, char b) {
        return search.fsCaseSensitive ? a == b
                                      : std::tolower(static_cast<unsigned char>(a)) ==
                                            std::tolower(static_cast<unsigned char>(b));
    };
    if (search.fsPrefix)
        return have.size() >= wanted.size() &&
               std::equal(wanted.begin(), wanted.end(), have.begin(), same);
    return std::search(have.begin(), have.end(), wanted.begin(), wanted.end(), same) != have.end();
}

}  // namespace

MRESULT ContainerControl::SearchString(const SEARCHSTRING* search, PRECORDCORE after) {
    if (!search || !search->pszSearch)
        return Failure();
    RecordNode* from = nullptr;
    if (after != reinterpret_cast<PRECORDCORE>(CMA_FIRST)) {
        from = store_.InsertedNode(after);
        if (!from)
            return Failure();
    }
    for (RecordNode* node = store_.NextInItemOrder(from); node;
         node = store_.NextInItemOrder(node)) {
        if (TextMatches(TextForView(node->Record(), search->usView), *search))
            return MRFROMP(node->Record());
    }
    return MRFROMP(nullptr);
}

MRESULT ContainerControl::SortRecord(PFNCNRSORT compare, PVOID user) {
    if (!compare) {
        return FromBool(false);
    }
    store_.Sort(compare, user);
    InvalidateAll();
    return FromBool(true);
}

MRESULT ContainerControl::InvalidateRecord(PRECORDCORE* records, ULONG count, USHORT flags) {
    if (count > 0 && !records) {
        return FromBool(false);
    }
    if (flags & CMA_TEXTCHANGED) {
        if (count == 0) {
            layout_.ForgetWidths();
        }
        for (ULONG i = 0; i < count; ++i) {
            if (RecordNode* node = store_.Owned(records[i])) {
                node->measuredEpoch = 0;
            }
        }
        layout_.MarkDirty();
    }
    if (flags & CMA_REPOSITION) {
        layout_.MarkDirty();
    }
    if (count == 0 || (flags & (CMA_REPOSITION | CMA_TEXTCHANGED))) {
        InvalidateAll();
        return FromBool(true);
    }
    const ViewLayout& layout = Layout();
    for (ULONG i = 0; i < count; ++i) {
        if (!store_.InsertedNode(records[i])) {
            return FromBool(false);
        }
        InvalidateNode(layout, RecordStore::NodeOf(records[i]));
    }
    return FromBool(true);
}

MRESULT ContainerControl::AllocDetailFieldInfo(ULONG count) {
    return MRFROMP(columns_.Allocate(count));
}

MRESULT ContainerControl::FreeDetailFieldInfo(PFIELDINFO* fields, ULONG count) {
    return FromBool(fields && columns_.Free(fields, count));
}

MRESULT ContainerControl::InsertDetailFieldInfo(PFIELDINFO first, const FIELDINFOINSERT* where) {
    if (!first || !where) {
        return MRFROMLONG(0);
    }
    const ULONG count = columns_.Insert(first, *where);
    if (count > 0 && where->fInvalidateFieldInfo) {
        InvalidateAll();
    }
    return MRFROMLONG(count);
}

MRESULT ContainerControl::RemoveDetailFieldInfo(PFIELDINFO* fields, ULONG count, USHORT flags) {
    if (count > 0 && !fields) {
        return Failure();
    }
    const LONG left =
        columns_.Remove(fields, count, flags & CMA_FREE ? FreeMode::kFree : FreeMode::kKeep);
    if (left < 0) {
        return Failure();
    }
    if (flags & CMA_INVALIDATE) {
        InvalidateAll();
    }
    return MRFROMLONG(static_cast<ULONG>(left));
}

MRESULT ContainerControl::QueryDetailFieldInfo(PFIELDINFO field, ULONG relation) {
    bool valid = true;
    PFIELDINFO found = columns_.Query(field, relation, valid);
    return valid ? MRFROMP(found) : Failure();
}

MRESULT ContainerControl::InvalidateDetailFieldInfo() {
    columns_.Touch();
    InvalidateAll();
    return FromBool(true);
}

// The owner hears of the change before the message returns, as it relies on
// reading the new state (and may collapse siblings) in its handler.
MRESULT ContainerControl::ExpandTree(PRECORDCORE record) {
    RecordNode* node = store_.InsertedNode(record);
    if (!node) {
        return FromBool(false);
    }
    if (record->flRecordAttr & CRA_EXPANDED) {
        return FromBool(true);  // nothing opens, so nothing to report
    }
    record->flRecordAttr = (record->flRecordAttr & ~CRA_COLLAPSED) | CRA_EXPANDED;
    store_.Touch();
    InvalidateAll();
    MRESULT answer = nullptr;
    host_.Notify(CN_EXPANDTREE, record, answer);
    return FromBool(true);
}

MRESULT ContainerControl::CollapseTree(PRECORDCORE record) {
    RecordNode* node = store_.InsertedNode(record);
    if (!node) {
        return FromBool(false);
    }
    if (!(record->flRecordAttr & CRA_EXPANDED)) {
        return FromBool(true);
    }
    record->flRecordAttr = (record->flRecordAttr & ~CRA_EXPANDED) | CRA_COLLAPSED;
    // A cursor inside the closed branch moves up to the record closed.
    if (cursor_ && cursor_ != node && RecordStore::IsWithin(cursor_, node)) {
        std::vector<EmphasisChange> changes;
        MoveCursorTo(node, changes);
        store_.Touch();
        InvalidateAll();
        if (!Report(changes)) {
            return FromBool(true);
        }
    } else {
        store_.Touch();
        InvalidateAll();
    }
    MRESULT answer = nullptr;
    host_.Notify(CN_COLLAPSETREE, record, answer);
    return FromBool(true);
}

}  // namespace container
