// The items of a list box (and of a combo box's list): texts, item handles,
// selection, the cursored item and the top index. No window, no painting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

namespace pm::controls {

// Item handles hold a pointer (the application keeps its records there).
using ItemHandle = std::uintptr_t;

enum class SelectionMode { Single, Multiple };

class ListItems {
  public:
    explicit ListItems(SelectionMode mode = SelectionMode::Single) : mode_(mode) {}

    LONG count() const { return static_cast<LONG>(items_.size()); }
    LONG cursor() const { return cursor_; }
    LONG topIndex() const { return top_; }

    // `where` is an index, LIT_END, LIT_SORTASCENDING or LIT_SORTDESCENDING.
    // Sorting ignores the case of A to Z; equal texts keep their insertion order.
    // Returns the index given to the item, or LIT_ERROR.
    LONG Insert(LONG where, std::string_view text);
    // Returns the number of items left, or LIT_ERROR for a bad index.
    LONG Delete(LONG index);
    void DeleteAll();

    bool SetText(LONG index, std::string_view text);
    const std::string* Text(LONG index) const;
    bool SetHandle(LONG index, ItemHandle handle);
    ItemHandle Handle(LONG index) const;

    // In single selection, selecting one item deselects the others;
    // LIT_NONE deselects every item. Returns false for a bad index.
    bool Select(LONG index, bool select);
    bool IsSelected(LONG index) const;
    // The first selected item after `after` (LIT_FIRST: from the start), or LIT_NONE.
    LONG NextSelected(LONG after) const;

    void SetCursor(LONG index);
    // Keeps the cursor visible in a view of `visibleRows` rows.
    void ScrollToCursor(LONG visibleRows);
    void SetTopIndex(LONG index);

    // LM_SEARCHSTRING: the first item after `after` (wrapping) that matches.
    LONG Search(std::string_view text, USHORT options, LONG after) const;

  private:
    struct Item {
        std::string text;
        ItemHandle handle = 0;
        bool selected = false;
    };
    bool Valid(LONG index) const { return index >= 0 && index < count(); }
    LONG SortedPosition(std::string_view text, bool descending) const;

    std::vector<Item> items_;
    SelectionMode mode_;
    LONG cursor_ = LIT_NONE;
    LONG top_ = 0;
};

// Compares as the list sorts: A to Z folded to a to z, then byte order.
int CompareItemTexts(std::string_view a, std::string_view b);

}  // namespace pm::controls
