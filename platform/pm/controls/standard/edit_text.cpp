#include "pm/controls/standard/edit_text.h"

#include <algorithm>

namespace pm::controls {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts at `limit` bytes without splitting a UTF-8 sequence.
std::string_view CutToLimit(std::string_view text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    while (end > 0 && IsContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

void EditText::SetText(std::string_view text) {
    text_ = std::string(CutToLimit(text, limit_));
    caret_ = anchor_ = 0;
    changed_ = true;
}

void EditText::SetLimit(size_t limit) {
    limit_ = limit;
    if (text_.size() > limit_) {
        text_ = std::string(CutToLimit(text_, limit_));
        changed_ = true;
    }
    caret_ = std::min(caret_, text_.size());
    anchor_ = std::min(anchor_, text_.size());
}

void EditText::SetSelection(size_t start, size_t end) {
    anchor_ = std::min(start, text_.size());
    caret_ = std::min(end, text_.size());
}

EditResult EditText::Type(std::string_view characters) {
    if (readOnly_) {
        return EditResult::Refused;
    }
    if (!insertMode_ && !hasSelection() && caret_ < text_.size()) {
        anchor_ = NextCharacter(caret_);
    }
    return ReplaceSelection(characters);
}

EditResult EditText::Backspace() {
    if (readOnly_) {
        return EditResult::Refused;
    }
    if (!hasSelection()) {
        if (caret_ == 0) {
            return EditResult::Unchanged;
        }
        anchor_ = PreviousCharacter(caret_);
    }
    return ReplaceSelection({});
}

EditResult EditText::Delete() {
    if (readOnly_) {
        return EditResult::Refused;
    }
    if (!hasSelection()) {
        if (caret_ == text_.size()) {
            return EditResult::Unchanged;
        }
        anchor_ = NextCharacter(caret_);
    }
    return ReplaceSelection({});
}

void EditText::MoveCaret(CaretMove move, Selecting selecting) {
    if (selecting == Selecting::No && hasSelection() &&
        (move == CaretMove::Left || move == CaretMove::Right)) {
        // An arrow without Shift collapses the selection to its side.
        caret_ = anchor_ = move == CaretMove::Left ? selectionStart() : selectionEnd();
        return;
    }
    switch (move) {
        case CaretMove::Left:
            caret_ = PreviousCharacter(caret_);
            break;
        case CaretMove::Right:
            caret_ = NextCharacter(caret_);
            break;
        case CaretMove::Home:
            caret_ = 0;
            break;
        case CaretMove::End:
            caret_ = text_.size();
            break;
    }
    if (selecting == Selecting::No) {
        anchor_ = caret_;
    }
}

EditResult EditText::Cut(TextClipboard& clipboard) {
    if (!hasSelection()) {
        return EditResult::Unchanged;
    }
    if (readOnly_) {
        return EditResult::Refused;
    }
    Copy(clipboard);
    return ReplaceSelection({});
}

void EditText::Copy(TextClipboard& clipboard) const {
    if (hasSelection()) {
        clipboard.PutText(
            std::string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart()));
    }
}

EditResult EditText::Paste(TextClipboard& clipboard) {
    if (readOnly_) {
        return EditResult::Refused;
    }
    std::optional<std::string> pasted = clipboard.GetText();
    if (!pasted || pasted->empty()) {
        return EditResult::Unchanged;
    }
    // A single-line field takes the first line only.
    std::string_view line = *pasted;
    line = line.substr(0, line.find_first_of("\r\n"));
    return ReplaceSelection(line);
}

EditResult EditText::Clear() {
    if (!hasSelection()) {
        return EditResult::Unchanged;
    }
    if (readOnly_) {
        return EditResult::Refused;
    }
    return ReplaceSelection({});
}

bool EditText::TakeChanged() {
    bool changed = changed_;
    changed_ = false;
    return changed;
}

EditResult EditText::ReplaceSelection(std::string_view with) {
    size_t start = selectionStart();
    size_t removed = selectionEnd() - start;
    if (text_.size() - removed + with.size() > limit_) {
        return EditResult::Refused;
    }
    if (removed == 0 && with.empty()) {
        return EditResult::Unchanged;
    }
    text_.replace(start, removed, with);
    caret_ = anchor_ = start + with.size();
    changed_ = true;
    return EditResult::Changed;
}

size_t EditText::PreviousCharacter(size_t at) const {
    if (at == 0) {
        return 0;
    }
    --at;
    while (at > 0 && IsContinuationByte(text_[at])) {
        --at;
    }
    return at;
}

size_t EditText::NextCharacter(size_t at) const {
    if (at >= text_.size()) {
        return text_.size();
    }
    ++at;
    while (at < text_.size() && IsContinuationByte(text_[at])) {
        ++at;
    }
    return at;
}

}  // namespace pm::controls
