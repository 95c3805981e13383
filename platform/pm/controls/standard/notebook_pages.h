// The pages of a notebook: ids, order, styles, tab and status texts, the page
// window attached to each, and the page on top. No window, no painting.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <os2.h>

namespace pm::controls {

struct NotebookPage {
    ULONG id = 0;
    USHORT style = 0;  // BKA_MAJOR, BKA_MINOR, BKA_STATUSTEXTON, BKA_AUTOPAGESIZE
    std::string tabText;
    std::string statusText;
    HWND window = NULLHANDLE;
    ULONG data = 0;
};

class NotebookPages {
  public:
    size_t count() const { return pages_.size(); }
    // 0 when the notebook is empty.
    ULONG topPage() const { return top_; }
    const std::vector<NotebookPage>& pages() const { return pages_; }

    // `order` is BKA_FIRST, BKA_LAST, BKA_NEXT or BKA_PREV (the last two
    // relative to `relativeTo`). Returns the new page id, 0 on a bad request.
    // The first page inserted becomes the top page.
    ULONG Insert(USHORT order, USHORT style, ULONG relativeTo);
    // Removes one page; the next (else the previous) becomes the top page
    // when the removed one was on top. Returns false for an unknown id.
    bool Remove(ULONG id);
    void RemoveAll();

    NotebookPage* Find(ULONG id);
    const NotebookPage* Find(ULONG id) const;
    // BKM_QUERYPAGEID: BKA_FIRST, BKA_LAST, BKA_NEXT, BKA_PREV, BKA_TOP; 0 when none.
    ULONG Query(USHORT which, ULONG relativeTo) const;
    bool TurnTo(ULONG id);

    // The major-tab page whose section holds `id` (the page itself or the
    // nearest major page before it), or 0.
    ULONG MajorTabOf(ULONG id) const;
    // The position of `id` in the notebook, or nothing.
    std::optional<size_t> IndexOf(ULONG id) const;

  private:
    std::vector<NotebookPage> pages_;
    ULONG top_ = 0;
    ULONG nextId_ = 1;
};

}  // namespace pm::controls
