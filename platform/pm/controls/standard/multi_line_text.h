// The text of a multi-line edit: lines, the selection and the scroll
// position in lines and columns. No text limit. No window, no painting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

namespace pm::controls {

class MultiLineText {
  public:
    const std::string& text() const { return text_; }
    bool readOnly() const { return readOnly_; }
    LONG lineCount() const { return static_cast<LONG>(lineStarts_.size()); }
    LONG firstLine() const { return firstLine_; }
    LONG firstColumn() const { return firstColumn_; }
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }

    // Line ends "\r\n" and "\r" are kept as "\n".
    void SetText(std::string_view text);
    // Replaces the selection (programmatic: allowed in read-only mode).
    void Insert(std::string_view text);
    // Removes `count` bytes from `start`; returns how many were removed.
    size_t Delete(size_t start, size_t count);
    void SetSelection(size_t anchor, size_t caret);
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    std::string_view Line(LONG line) const;
    // Offset of the first character of `line`, or -1 past the end.
    LONG CharFromLine(LONG line) const;
    LONG LineFromChar(size_t offset) const;
    // Length of the longest line, for the horizontal scroll range.
    size_t LongestLine() const;

    // Scrolling is clamped to the text.
    void ScrollTo(LONG firstLine, LONG firstColumn);

  private:
    void IndexLines();

    std::string text_;
    std::vector<size_t> lineStarts_{0};
    size_t caret_ = 0;
    size_t anchor_ = 0;
    LONG firstLine_ = 0;
    LONG firstColumn_ = 0;
    bool readOnly_ = false;
};

}  // namespace pm::controls
