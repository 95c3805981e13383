#include "pm/controls/standard/list_items.h"

#include <algorithm>

namespace pm::controls {
namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Matches(std::string_view item, std::string_view text, USHORT options) {
    auto equal = [options](char a, char b) {
        return (options & LSS_CASESENSITIVE) ? a == b : FoldCase(a) == FoldCase(b);
    };
    if (options & LSS_SUBSTRING) {
        return std::search(item.begin(), item.end(), text.begin(), text.end(), equal) != item.end();
    }
    if (options & LSS_PREFIX) {
        return item.size() >= text.size() &&
               std::equal(text.begin(), text.end(), item.begin(), equal);
    }
    return item.size() == text.size() && std::equal(text.begin(), text.end(), item.begin(), equal);
}

}  // namespace

int CompareItemTexts(std::string_view a, std::string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char fa = static_cast<unsigned char>(FoldCase(a[i]));
        unsigned char fb = static_cast<unsigned char>(FoldCase(b[i]));
        if (fa != fb) {
            return fa < fb ? -1 : 1;
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

LONG ListItems::SortedPosition(std::string_view text, bool descending) const {
    auto after = std::find_if(items_.begin(), items_.end(), [&](const Item& item) {
        int order = CompareItemTexts(text, item.text);
        return descending ? order > 0 : order < 0;
    });
    return static_cast<LONG>(after - items_.begin());
}

LONG ListItems::Insert(LONG where, std::string_view text) {
    LONG index;
    if (where == LIT_SORTASCENDING || where == LIT_SORTDESCENDING) {
        index = SortedPosition(text, where == LIT_SORTDESCENDING);
    } else if (where == LIT_END || where >= count()) {
        index = count();
    } else if (where >= 0) {
        index = where;
    } else {
        return LIT_ERROR;
    }
    items_.insert(items_.begin() + index, Item{std::string(text)});
    if (cursor_ >= index) {
        ++cursor_;
    }
    return index;
}

LONG ListItems::Delete(LONG index) {
    if (!Valid(index)) {
        return LIT_ERROR;
    }
    items_.erase(items_.begin() + index);
    if (cursor_ > index || cursor_ >= count()) {
        --cursor_;
    }
    top_ = std::clamp<LONG>(top_, 0, std::max<LONG>(0, count() - 1));
    return count();
}

void ListItems::DeleteAll() {
    items_.clear();
    cursor_ = LIT_NONE;
    top_ = 0;
}

bool ListItems::SetText(LONG index, std::string_view text) {
    if (!Valid(index)) {
        return false;
    }
    items_[index].text = std::string(text);
    return true;
}

const std::string* ListItems::Text(LONG index) const {
    return Valid(index) ? &items_[index].text : nullptr;
}

bool ListItems::SetHandle(LONG index, ItemHandle handle) {
    if (!Valid(index)) {
        return false;
    }
    items_[index].handle = handle;
    return true;
}

ItemHandle ListItems::Handle(LONG index) const {
    return Valid(index) ? items_[index].handle : 0;
}

bool ListItems::Select(LONG index, bool select) {
    if (index == LIT_NONE) {
        for (Item& item : items_) {
            item.selected = false;
        }
        return true;
    }
    if (!Valid(index)) {
        return false;
    }
    if (select && mode_ == SelectionMode::Single) {
        for (Item& item : items_) {
            item.selected = false;
        }
    }
    items_[index].selected = select;
    if (select) {
        cursor_ = index;
    }
    return true;
}

bool ListItems::IsSelected(LONG index) const {
    return Valid(index) && items_[index].selected;
}

LONG ListItems::NextSelected(LONG after) const {
    for (LONG i = std::max<LONG>(after + 1, 0); i < count(); ++i) {
        if (items_[i].selected) {
            return i;
        }
    }
    return LIT_NONE;
}

void ListItems::SetCursor(LONG index) {
    if (Valid(index)) {
        cursor_ = index;
    }
}

void ListItems::ScrollToCursor(LONG visibleRows) {
    if (cursor_ < 0 || visibleRows <= 0) {
        return;
    }
    if (cursor_ < top_) {
        top_ = cursor_;
    } else if (cursor_ >= top_ + visibleRows) {
        top_ = cursor_ - visibleRows + 1;
    }
}

void ListItems::SetTopIndex(LONG index) {
    top_ = std::clamp<LONG>(index, 0, std::max<LONG>(0, count() - 1));
}

LONG ListItems::Search(std::string_view text, USHORT options, LONG after) const {
    LONG n = count();
    LONG start = (after == LIT_FIRST || !Valid(after)) ? 0 : after + 1;
    for (LONG step = 0; step < n; ++step) {
        LONG i = (start + step) % n;
        if (Matches(items_[i].text, text, options)) {
            return i;
        }
    }
    return LIT_NONE;
}

}  // namespace pm::controls
