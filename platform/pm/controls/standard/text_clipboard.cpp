#include "pm/controls/standard/text_clipboard.h"

#include <atomic>
#include <mutex>

namespace pm::controls {
namespace {

class InProcessClipboard final : public TextClipboard {
  public:
    void PutText(std::string_view text) override {
        std::lock_guard guard(lock_);
        text_ = std::string(text);
    }
    std::optional<std::string> GetText() override {
        std::lock_guard guard(lock_);
        return text_;
    }

  private:
    std::mutex lock_;  // controls of several threads cut and paste
    std::optional<std::string> text_;
};

InProcessClipboard& FallbackClipboard() {
    static InProcessClipboard clipboard;
    return clipboard;
}

std::atomic<TextClipboard*> installedClipboard{nullptr};

}  // namespace

TextClipboard& CurrentClipboard() {
    TextClipboard* installed = installedClipboard.load();
    return installed ? *installed : FallbackClipboard();
}

void SetCurrentClipboard(TextClipboard* clipboard) {
    installedClipboard.store(clipboard);
}

}  // namespace pm::controls
