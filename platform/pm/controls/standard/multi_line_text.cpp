#include "pm/controls/standard/multi_line_text.h"

#include <algorithm>

namespace pm::controls {
namespace {

std::string NormaliseLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

void MultiLineText::SetText(std::string_view text) {
    text_ = NormaliseLineEnds(text);
    caret_ = anchor_ = 0;
    firstLine_ = firstColumn_ = 0;
    IndexLines();
}

void MultiLineText::Insert(std::string_view text) {
    size_t start = std::min(caret_, anchor_);
    size_t end = std::max(caret_, anchor_);
    std::string inserted = NormaliseLineEnds(text);
    text_.replace(start, end - start, inserted);
    caret_ = anchor_ = start + inserted.size();
    IndexLines();
}

size_t MultiLineText::Delete(size_t start, size_t count) {
    if (start >= text_.size()) {
        return 0;
    }
    count = std::min(count, text_.size() - start);
    text_.erase(start, count);
    caret_ = anchor_ = start;
    IndexLines();
    return count;
}

void MultiLineText::SetSelection(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

std::string_view MultiLineText::Line(LONG line) const {
    if (line < 0 || line >= lineCount()) {
        return {};
    }
    size_t start = lineStarts_[line];
    size_t end = line + 1 < lineCount() ? lineStarts_[line + 1] - 1 : text_.size();
    return std::string_view(text_).substr(start, end - start);
}

LONG MultiLineText::CharFromLine(LONG line) const {
    if (line < 0 || line >= lineCount()) {
        return -1;
    }
    return static_cast<LONG>(lineStarts_[line]);
}

LONG MultiLineText::LineFromChar(size_t offset) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    return static_cast<LONG>(after - lineStarts_.begin()) - 1;
}

size_t MultiLineText::LongestLine() const {
    size_t longest = 0;
    for (LONG line = 0; line < lineCount(); ++line) {
        longest = std::max(longest, Line(line).size());
    }
    return longest;
}

void MultiLineText::ScrollTo(LONG firstLine, LONG firstColumn) {
    firstLine_ = std::clamp<LONG>(firstLine, 0, lineCount() - 1);
    firstColumn_ = std::clamp<LONG>(firstColumn, 0, static_cast<LONG>(LongestLine()));
}

void MultiLineText::IndexLines() {
    lineStarts_.assign(1, 0);
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            lineStarts_.push_back(i + 1);
        }
    }
    ScrollTo(firstLine_, firstColumn_);
}

}  // namespace pm::controls
