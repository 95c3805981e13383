// Pane windows: the frame, the title and the container of one pane, and the
// rectangle the pane takes from its share of the client area.
#include "panels/container_pane.h"

#include <algorithm>

namespace {

constexpr ULONG kTitleOffset = 1;
constexpr ULONG kContainerOffset = 2;
constexpr LONG kCreateSize = 100;
constexpr ULONG kTitleBackground = 0x8CBCDC;
constexpr ULONG kTitleForeground = 0x040418;
constexpr ULONG kPlaceFlags = SWP_SHOW | SWP_MOVE | SWP_SIZE | SWP_ZORDER;

// The quotient rounded up, for the positive operands the layout works with.
// A divisor of 0 (a client that was no wider than the bars when it was
// measured) gives 0 instead of a fault.
LONG DivideRoundingUp(LONG dividend, LONG divisor) {
    if (divisor == 0)
        return 0;
    LONG quotient = dividend / divisor;
    return quotient * divisor < dividend ? quotient + 1 : quotient;
}

void SetFont(HWND window, const std::string& fontName) {
    WinSetPresParam(window, PP_FONTNAMESIZE, fontName.size() + 1,
                    const_cast<char*>(fontName.c_str()));
}

}  // namespace

void SetColourParameter(HWND window, ULONG presParam, ULONG rgb) {
    BYTE bgr[3] = {static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8),
                   static_cast<BYTE>(rgb >> 16)};
    WinSetPresParam(window, presParam, sizeof bgr, bgr);
}

PaneRectangle ComputePaneRectangle(const PaneShares& shares, LONG reservedWidth,
                                   LONG reservedHeight, LONG cx, LONG cy) {
    const LONG availableWidth = cx - reservedWidth;
    const LONG availableHeight = cy - reservedHeight;
    PaneRectangle rect;
    rect.cx = DivideRoundingUp(availableWidth * shares.widthNumerator,
                               shares.widthDenominator - reservedWidth);
    if (shares.horizontal == HorizontalAnchor::kRight)
        rect.x = availableWidth - rect.cx;
    if (shares.vertical == VerticalAnchor::kTop) {
        rect.y = availableHeight - DivideRoundingUp(availableHeight * shares.heightNumerator,
                                                    shares.heightDenominator - reservedHeight);
    }
    rect.cy = availableHeight - rect.y;
    return rect;
}

ContainerPane::ContainerPane(HWND parent, ULONG baseId, const PaneShares& shares,
                             const std::string& title)
    : parent_(parent), shares_(shares) {
    container_ = WinCreateWindow(parent, WC_CONTAINER, "",
                                 WS_CLIPSIBLINGS | WS_PARENTCLIP | CCS_MULTIPLESEL | CCS_READONLY,
                                 0, 0, kCreateSize, kCreateSize, parent, HWND_TOP,
                                 baseId + kContainerOffset, nullptr, nullptr);
    title_ = WinCreateWindow(parent, WC_STATIC, title.c_str(),
                             WS_CLIPSIBLINGS | WS_PARENTCLIP | SS_TEXT | DT_LEFT | DT_VCENTER, 0, 0,
                             kCreateSize, kCreateSize, parent, HWND_BOTTOM, baseId + kTitleOffset,
                             nullptr, nullptr);
    frame_ = WinCreateWindow(parent, WC_STATIC, "", SS_FGNDFRAME, 0, 0, kCreateSize, kCreateSize,
                             parent, HWND_BOTTOM, baseId, nullptr, nullptr);
    SetTitleColours(kTitleForeground, kTitleBackground);
    SetTitleFont(kTitleFont);
}

ContainerPane::~ContainerPane() {
    WinDestroyWindow(container_);
    WinDestroyWindow(title_);
    WinDestroyWindow(frame_);
}

void ContainerPane::SetPlacement(LONG widthNumerator, LONG heightNumerator) {
    shares_.widthNumerator = widthNumerator;
    shares_.heightNumerator = heightNumerator;
}

void ContainerPane::Layout(LONG reservedWidth, LONG reservedHeight) {
    WinQueryWindowPos(parent_, &position_);
    PaneRectangle rect =
        ComputePaneRectangle(shares_, reservedWidth, reservedHeight, position_.cx, position_.cy);
    const LONG width = std::max<LONG>(rect.cx, 0);
    const LONG height = std::max<LONG>(rect.cy, 0);
    const LONG top = rect.y + height;
    // Each goes behind its siblings in turn, so the frame, placed last, ends
    // up under the title and the container instead of hiding them.
    WinSetWindowPos(container_, HWND_BOTTOM, rect.x + 1, rect.y + 1, std::max<LONG>(width - 2, 0),
                    std::max<LONG>(height - kTitleHeight - 2, 0), kPlaceFlags);
    WinSetWindowPos(title_, HWND_BOTTOM, rect.x + 1, top - kTitleHeight - 1,
                    std::max<LONG>(width - 2, 0), kTitleHeight, kPlaceFlags);
    WinSetWindowPos(frame_, HWND_BOTTOM, rect.x, rect.y, width, height, kPlaceFlags);
}

void ContainerPane::SetTitle(const std::string& text) {
    WinSetWindowText(title_, text.c_str());
}

void ContainerPane::SetTitleFont(const std::string& fontName) {
    SetFont(title_, fontName);
}

void ContainerPane::SetTitleColours(ULONG foreground, ULONG background) {
    SetColourParameter(title_, PP_FOREGROUNDCOLOR, foreground);
    SetColourParameter(title_, PP_BACKGROUNDCOLOR, background);
}
