// The editable text of an entry field (and of a spin button's field): the
// bytes, the text limit, the selection with its anchor and caret, insert or
// overwrite mode, read-only, and the changed flag. No window, no painting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "pm/controls/standard/text_clipboard.h"

namespace pm::controls {

enum class EditResult {
    Changed,    // the text is different now
    Unchanged,  // nothing to do (caret at an end, empty selection, ...)
    Refused,    // the limit or read-only refused it
};

enum class CaretMove { Left, Right, Home, End };
enum class Selecting { No, Extend };

class EditText {
  public:
    explicit EditText(size_t limit) : limit_(limit) {}

    const std::string& text() const { return text_; }
    size_t limit() const { return limit_; }
    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    size_t selectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t selectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    bool readOnly() const { return readOnly_; }
    bool insertMode() const { return insertMode_; }

    // Programmatic changes (WinSetWindowText, EM_SETTEXTLIMIT) cut the text to
    // the limit and are allowed in read-only fields.
    void SetText(std::string_view text);
    void SetLimit(size_t limit);
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void SetInsertMode(bool insertMode) { insertMode_ = insertMode; }
    // Both ends are clamped to the text; the caret goes to `end`.
    void SetSelection(size_t start, size_t end);

    // Typing: replaces the selection, or in overwrite mode the character at
    // the caret. Refused as a whole when the result would pass the limit.
    EditResult Type(std::string_view characters);
    EditResult Backspace();
    EditResult Delete();
    void MoveCaret(CaretMove move, Selecting selecting);

    EditResult Cut(TextClipboard& clipboard);
    void Copy(TextClipboard& clipboard) const;
    EditResult Paste(TextClipboard& clipboard);
    EditResult Clear();

    // True once the user or the program changed the text since the last query.
    bool TakeChanged();

  private:
    EditResult ReplaceSelection(std::string_view with);
    size_t PreviousCharacter(size_t at) const;
    size_t NextCharacter(size_t at) const;

    std::string text_;
    size_t limit_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    bool readOnly_ = false;
    bool insertMode_ = true;
    bool changed_ = false;
};

}  // namespace pm::controls
