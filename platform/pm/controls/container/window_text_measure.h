// Text widths in a window's font, for the container's layout. Widths of the
// ASCII bytes are measured once and summed, so laying out 100,000 names costs
// no drawing calls; other text is measured whole.
#pragma once

#include <os2.h>

#include <array>
#include <string_view>

#include "view_layout.h"

namespace container {

class WindowTextMeasure : public TextMeasure {
  public:
    explicit WindowTextMeasure(HWND hwnd) : hwnd_(hwnd) {}
    LONG Width(std::string_view text) const override;
    LONG LineHeight() const override;
    // The font changed: measure again on next use.
    void Forget() { known_ = false; }

  private:
    void Learn() const;
    SIZEL Extent(std::string_view text) const;

    HWND hwnd_;
    mutable bool known_ = false;
    mutable std::array<LONG, 128> asciiWidths_{};
    mutable LONG lineHeight_ = 16;
};

}  // namespace container
