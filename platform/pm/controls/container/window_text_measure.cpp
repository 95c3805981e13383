#include "window_text_measure.h"

namespace container {

SIZEL WindowTextMeasure::Extent(std::string_view text) const {
    HPS hps = WinGetPS(hwnd_);
    RECTL extent{0, 0, 0x7FFF, 0x7FFF};
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &extent, 0, 0,
                DT_LEFT | DT_BOTTOM | DT_QUERYEXTENT);
    WinReleasePS(hps);
    return SIZEL{extent.xRight - extent.xLeft, extent.yTop - extent.yBottom};
}

void WindowTextMeasure::Learn() const {
    for (unsigned byte = 0x20; byte < asciiWidths_.size(); ++byte) {
        const char letter = static_cast<char>(byte);
        asciiWidths_[byte] = Extent(std::string_view(&letter, 1)).cx;
    }
    const LONG height = Extent("Ag").cy;
    lineHeight_ = height > 0 ? height : 16;
    known_ = true;
}

LONG WindowTextMeasure::Width(std::string_view text) const {
    if (!known_) {
        Learn();
    }
    LONG width = 0;
    for (char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (byte >= asciiWidths_.size() || byte < 0x20) {
            return Extent(text).cx;
        }
        width += asciiWidths_[byte];
    }
    return width;
}

LONG WindowTextMeasure::LineHeight() const {
    if (!known_) {
        Learn();
    }
    return lineHeight_;
}

}  // namespace container
