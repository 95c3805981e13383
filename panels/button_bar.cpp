// Button bars: creation of the bar window and its buttons, the fit rule, and
// the placement of the bar and its grid of buttons.
#include "panels/button_bar.h"

#include "panels/container_pane.h"

#include <algorithm>
#include <string>

namespace {

constexpr LONG kButtonGap = 2;  // space between neighbouring buttons
constexpr ULONG kBarBackground = 0xC8C8C8;
constexpr char kLabelFont[] = "9.Tms Rmn Bold";
constexpr LONG kCreateSize = 32;
constexpr LONG kBarCreateSize = 45;
constexpr ULONG kPlaceFlags = SWP_SHOW | SWP_MOVE | SWP_SIZE | SWP_ZORDER;

USHORT HalfRoundedUp(USHORT count) {
    return static_cast<USHORT>(count / 2 + count % 2);
}

LONG Extent(USHORT cells, USHORT buttonSize) {
    return buttonSize == 0 ? 0 : cells * (buttonSize + kButtonGap);
}

LONG Inset(LONG base, USHORT cells) {
    return base > 0 ? (base + kButtonGap) * cells : 0;
}

struct Box {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};

bool IsIconBar(const BarParameters& parameters) {
    return (parameters.buttonStyle & BS_ICON) != 0;
}

}  // namespace

BarGrid FitBarGrid(BarOrientation orientation, USHORT count, USHORT buttonWidth,
                   USHORT buttonHeight, LONG size, LONG clientWidth, LONG clientHeight) {
    if (orientation == BarOrientation::kHorizontal) {
        if ((buttonWidth + kButtonGap) * size > clientWidth)
            return {2, HalfRoundedUp(count)};
        return {1, count};
    }
    if ((buttonHeight + kButtonGap) * size > clientHeight)
        return {HalfRoundedUp(count), 2};
    return {count, 1};
}

BarOrientation OrientationOf(BarGrid grid) {
    return grid.columns > grid.rows ? BarOrientation::kHorizontal : BarOrientation::kVertical;
}

ButtonBar::ButtonBar(HWND owner, ULONG baseId, BarParameters& parameters)
    : rows_(parameters.rows),
      columns_(parameters.columns),
      buttonCount_(std::min<ULONG>(parameters.buttonCount, kMaxButtons)),
      owner_(owner),
      baseId_(baseId),
      buttonWidth_(parameters.buttonWidth),
      buttonHeight_(parameters.buttonHeight),
      parameters_(&parameters) {
    ComputeInsets();
    barWindow_ = WinCreateWindow(owner, WC_STATIC, "", SS_TEXT | WS_CLIPSIBLINGS | WS_PARENTCLIP, 0,
                                 0, kBarCreateSize, kBarCreateSize, owner, HWND_BOTTOM, baseId,
                                 nullptr, nullptr);
    PCSZ fontName = IsIconBar(parameters) ? nullptr : kLabelFont;
    for (ULONG index = 0; index < buttonCount_; ++index)
        CreateButton(index, fontName);
    SetColourParameter(barWindow_, PP_BACKGROUNDCOLOR, kBarBackground);
}

ButtonBar::~ButtonBar() {
    for (ULONG index = 0; index < buttonCount_; ++index)
        WinDestroyWindow(buttons_[index]);
    WinDestroyWindow(barWindow_);
}

void ButtonBar::ComputeInsets() {
    horizontalInset_ = Inset(parameters_->insetBaseWidth, parameters_->insetColumns);
    verticalInset_ = Inset(parameters_->insetBaseHeight, parameters_->insetRows);
}

void ButtonBar::CreateButton(ULONG index, PCSZ fontName) {
    BTNCDATA creation{sizeof(BTNCDATA), 0, 0, NULLHANDLE};
    std::string text = " ";
    if (IsIconBar(*parameters_)) {
        creation.hImage = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, baseId_ + 50 + index);
    } else if (parameters_->labels != nullptr) {
        text = parameters_->labels + index * parameters_->labelStride;
    }
    HWND button = WinCreateWindow(barWindow_, WC_BUTTON, text.c_str(),
                                  parameters_->buttonStyle | WS_CLIPSIBLINGS | WS_PARENTCLIP, 0, 0,
                                  kCreateSize, kCreateSize, owner_, HWND_BOTTOM,
                                  baseId_ + 1 + index, &creation, nullptr);
    if (fontName != nullptr) {
        WinSetPresParam(button, PP_FONTNAMESIZE, std::char_traits<char>::length(fontName) + 1,
                        const_cast<char*>(fontName));
    }
    buttons_[index] = button;
}

void ButtonBar::PlaceButtons(LONG barWidth, LONG barHeight) const {
    const LONG stepX = buttonWidth_ + kButtonGap;
    const LONG stepY = buttonHeight_ + kButtonGap;
    const bool fromTopRight = barHeight > barWidth;
    ULONG index = 0;
    for (USHORT column = 0; column < columns_ && index < buttonCount_; ++column) {
        for (USHORT row = 0; row < rows_ && index < buttonCount_; ++row, ++index) {
            LONG x = fromTopRight ? barWidth - stepX * (column + 1) : kButtonGap + stepX * column;
            LONG y = fromTopRight ? barHeight - stepY * (row + 1) : 1 + stepY * row;
            WinSetWindowPos(buttons_[index], HWND_BOTTOM, x, y, buttonWidth_, buttonHeight_,
                            kPlaceFlags);
        }
    }
}

BarPair BarThickness(ButtonBar& bar, USHORT rows, USHORT columns) {
    bar.ComputeInsets();
    bar.rows_ = rows;
    bar.columns_ = columns;
    LONG across = Extent(columns, bar.buttonWidth_);
    LONG down = Extent(rows, bar.buttonHeight_);
    bar.pair_ = across > down ? BarPair{down, 0} : BarPair{0, across};
    return bar.pair_;
}

BarPair PlaceBar(ButtonBar& bar) {
    bar.buttonWidth_ = bar.parameters_->buttonWidth;
    bar.buttonHeight_ = bar.parameters_->buttonHeight;
    WinQueryWindowPos(bar.owner_, &bar.clientPosition_);
    const LONG cx = bar.clientPosition_.cx;
    const LONG cy = bar.clientPosition_.cy;
    LONG across = Extent(bar.columns_, bar.buttonWidth_);
    LONG down = Extent(bar.rows_, bar.buttonHeight_);
    Box box;
    if (across > down) {
        box = {0, cy - down - bar.verticalInset_, cx, down};
        bar.pair_ = {down, 0};
    } else {
        box = {cx - across - bar.horizontalInset_, 0, across, cy};
        bar.pair_ = {0, across};
    }
    WinSetWindowPos(bar.barWindow_, HWND_BOTTOM, box.x, box.y, box.cx, box.cy, kPlaceFlags);
    bar.PlaceButtons(box.cx, box.cy);
    return bar.pair_;
}
