#include "field_columns.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "record_store.h"

namespace container {

FieldColumns::~FieldColumns() {
    for (PFIELDINFO field : inserted_) {
        std::free(field);
    }
    for (PFIELDINFO field : allocated_) {
        std::free(field);
    }
}

PFIELDINFO FieldColumns::Allocate(ULONG count) {
    PFIELDINFO first = nullptr;
    PFIELDINFO last = nullptr;
    for (ULONG i = 0; i < count; ++i) {
        auto* field = static_cast<PFIELDINFO>(std::calloc(1, sizeof(FIELDINFO)));
        if (!field) {
            for (PFIELDINFO made = first; made;) {
                PFIELDINFO next = made->pNextFieldInfo;
                allocated_.erase(std::find(allocated_.begin(), allocated_.end(), made));
                std::free(made);
                made = next;
            }
            return nullptr;
        }
        field->cb = sizeof(FIELDINFO);
        allocated_.push_back(field);
        (last ? last->pNextFieldInfo : first) = field;
        last = field;
    }
    return first;
}

bool FieldColumns::Free(PFIELDINFO* fields, ULONG count) {
    for (ULONG i = 0; i < count; ++i) {
        if (!IsAllocated(fields[i])) {
            return false;
        }
    }
    for (ULONG i = 0; i < count; ++i) {
        auto it = std::find(allocated_.begin(), allocated_.end(), fields[i]);
        if (it != allocated_.end()) {
            allocated_.erase(it);
            std::free(fields[i]);
        }
    }
    return true;
}

PFIELDINFO FieldColumns::Query(PFIELDINFO field, ULONG relation, bool& valid) const {
    valid = true;
    if (relation == CMA_FIRST) {
        return inserted_.empty() ? nullptr : inserted_.front();
    }
    if (relation == CMA_LAST) {
        return Last();
    }
    auto it = std::find(inserted_.begin(), inserted_.end(), field);
    if (it == inserted_.end() || (relation != CMA_NEXT && relation != CMA_PREV)) {
        valid = false;
        return nullptr;
    }
    if (relation == CMA_NEXT) {
        return it + 1 == inserted_.end() ? nullptr : *(it + 1);
    }
    return it == inserted_.begin() ? nullptr : *(it - 1);
}

ULONG FieldColumns::Insert(PFIELDINFO first, const FIELDINFOINSERT& where) {
    const auto order = reinterpret_cast<std::uintptr_t>(where.pFieldInfoOrder);
    std::size_t position = inserted_.size();
    if (order == CMA_FIRST) {
        position = 0;
    } else if (order != CMA_END) {
        auto it = std::find(inserted_.begin(), inserted_.end(), where.pFieldInfoOrder);
        if (it == inserted_.end()) {
            return 0;
        }
        position = static_cast<std::size_t>(it - inserted_.begin()) + 1;
    }
    std::vector<PFIELDINFO> chain;
    PFIELDINFO field = first;
    for (ULONG i = 0; i < where.cFieldInfoInsert; ++i) {
        if (!IsAllocated(field) || std::find(chain.begin(), chain.end(), field) != chain.end()) {
            return 0;
        }
        chain.push_back(field);
        field = field->pNextFieldInfo;
    }
    for (PFIELDINFO inserted : chain) {
        allocated_.erase(std::find(allocated_.begin(), allocated_.end(), inserted));
    }
    inserted_.insert(inserted_.begin() + static_cast<std::ptrdiff_t>(position), chain.begin(),
                     chain.end());
    Relink();
    return static_cast<ULONG>(inserted_.size());
}

LONG FieldColumns::Remove(PFIELDINFO* fields, ULONG count, FreeMode mode) {
    std::vector<PFIELDINFO> removed;
    if (count == 0) {
        removed.swap(inserted_);
    } else {
        for (ULONG i = 0; i < count; ++i) {
            if (!IsInserted(fields[i])) {
                return -1;
            }
        }
        for (ULONG i = 0; i < count; ++i) {
            auto it = std::find(inserted_.begin(), inserted_.end(), fields[i]);
            if (it != inserted_.end()) {
                inserted_.erase(it);
                removed.push_back(fields[i]);
            }
        }
    }
    for (PFIELDINFO field : removed) {
        field->pNextFieldInfo = nullptr;
        if (mode == FreeMode::kFree) {
            std::free(field);
        } else {
            allocated_.push_back(field);
        }
    }
    Relink();
    return static_cast<LONG>(inserted_.size());
}

std::string_view FieldColumns::DataText(const FIELDINFO& field, const RECORDCORE* record,
                                        NumberDigits& digits) {
    const char* data = reinterpret_cast<const char*>(record) + field.offStruct;
    ULONGLONG value = 0;
    if (field.flData & CFA_STRING) {
        const char* text = nullptr;
        std::memcpy(&text, data, sizeof text);
        return text ? std::string_view(text) : std::string_view();
    }
    if (field.flData & CFA_ULONG) {
        ULONG narrow = 0;
        std::memcpy(&narrow, data, sizeof narrow);
        value = narrow;
    } else if (field.flData & CFA_ULONGLONG) {
        std::memcpy(&value, data, sizeof value);
    } else {
        return {};
    }
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

std::string FieldColumns::TitleText(const FIELDINFO& field) {
    if (field.flTitle & CFA_BITMAPORICON) {
        return {};
    }
    return field.pTitleData ? std::string(static_cast<const char*>(field.pTitleData))
                            : std::string();
}

bool FieldColumns::IsInserted(PFIELDINFO field) const {
    return field && std::find(inserted_.begin(), inserted_.end(), field) != inserted_.end();
}

bool FieldColumns::IsAllocated(PFIELDINFO field) const {
    return field && std::find(allocated_.begin(), allocated_.end(), field) != allocated_.end();
}

void FieldColumns::Relink() {
    visible_.clear();
    for (std::size_t i = 0; i < inserted_.size(); ++i) {
        inserted_[i]->pNextFieldInfo = i + 1 < inserted_.size() ? inserted_[i + 1] : nullptr;
        if (!(inserted_[i]->flData & CFA_INVISIBLE)) {
            visible_.push_back(inserted_[i]);
        }
    }
    ++generation_;
}

}  // namespace container
