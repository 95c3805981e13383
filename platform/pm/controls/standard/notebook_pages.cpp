#include "pm/controls/standard/notebook_pages.h"

namespace pm::controls {

std::optional<size_t> NotebookPages::IndexOf(ULONG id) const {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

ULONG NotebookPages::Insert(USHORT order, USHORT style, ULONG relativeTo) {
    size_t at;
    if (order == BKA_FIRST) {
        at = 0;
    } else if (order == BKA_LAST) {
        at = pages_.size();
    } else if (order == BKA_NEXT || order == BKA_PREV) {
        std::optional<size_t> index = IndexOf(relativeTo);
        if (!index) {
            return 0;
        }
        at = order == BKA_NEXT ? *index + 1 : *index;
    } else {
        return 0;
    }
    NotebookPage page;
    page.id = nextId_++;
    page.style = style;
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(at), page);
    if (top_ == 0) {
        top_ = page.id;
    }
    return page.id;
}

bool NotebookPages::Remove(ULONG id) {
    std::optional<size_t> index = IndexOf(id);
    if (!index) {
        return false;
    }
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(*index));
    if (top_ == id) {
        if (pages_.empty()) {
            top_ = 0;
        } else {
            top_ = pages_[*index < pages_.size() ? *index : pages_.size() - 1].id;
        }
    }
    return true;
}

void NotebookPages::RemoveAll() {
    pages_.clear();
    top_ = 0;
}

NotebookPage* NotebookPages::Find(ULONG id) {
    std::optional<size_t> index = IndexOf(id);
    return index ? &pages_[*index] : nullptr;
}

const NotebookPage* NotebookPages::Find(ULONG id) const {
    std::optional<size_t> index = IndexOf(id);
    return index ? &pages_[*index] : nullptr;
}

ULONG NotebookPages::Query(USHORT which, ULONG relativeTo) const {
    if (pages_.empty()) {
        return 0;
    }
    switch (which) {
        case BKA_FIRST:
            return pages_.front().id;
        case BKA_LAST:
            return pages_.back().id;
        case BKA_TOP:
            return top_;
        case BKA_NEXT:
        case BKA_PREV: {
            std::optional<size_t> index = IndexOf(relativeTo);
            if (!index) {
                return 0;
            }
            if (which == BKA_NEXT) {
                return *index + 1 < pages_.size() ? pages_[*index + 1].id : 0;
            }
            return *index > 0 ? pages_[*index - 1].id : 0;
        }
        default:
            return 0;
    }
}

bool NotebookPages::TurnTo(ULONG id) {
    if (!IndexOf(id)) {
        return false;
    }
    top_ = id;
    return true;
}

ULONG NotebookPages::MajorTabOf(ULONG id) const {
    std::optional<size_t> index = IndexOf(id);
    if (!index) {
        return 0;
    }
    for (size_t i = *index + 1; i-- > 0;) {
        if (pages_[i].style & BKA_MAJOR) {
            return pages_[i].id;
        }
    }
    return 0;
}

}  // namespace pm::controls
