// The clipboard as the text controls see it: plain text in, plain text out.
// Until the display driver offers the host clipboard, an in-process clipboard
// stands in, shared by every control of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pm::controls {

class TextClipboard {
  public:
    virtual ~TextClipboard() = default;
    virtual void PutText(std::string_view text) = 0;
    virtual std::optional<std::string> GetText() = 0;
};

// The clipboard the controls use; never null.
TextClipboard& CurrentClipboard();
// Replaces the clipboard (the display driver, or a test); nullptr restores the
// in-process one. The object must outlive its use.
void SetCurrentClipboard(TextClipboard* clipboard);

}  // namespace pm::controls
