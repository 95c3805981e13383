// One titled pane of the main client area: a thin frame, a title line and a
// container control, placed by its share of the client's width.
#pragma once

#include <os2.h>

#include <string>

enum class HorizontalAnchor { kLeft, kRight };
enum class VerticalAnchor { kBottom, kTop };

// A pane's share of the client area and the client size the share refers to.
struct PaneShares {
    HorizontalAnchor horizontal = HorizontalAnchor::kLeft;
    VerticalAnchor vertical = VerticalAnchor::kBottom;
    LONG widthNumerator = 0;
    LONG heightNumerator = 0;
    LONG widthDenominator = 0;
    LONG heightDenominator = 0;
};

struct PaneRectangle {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;

    bool operator==(const PaneRectangle&) const = default;
};

// Where a pane goes in a client of cx x cy after the bars took
// `reservedWidth` at the right and `reservedHeight` at the top.
PaneRectangle ComputePaneRectangle(const PaneShares& shares, LONG reservedWidth,
                                   LONG reservedHeight, LONG cx, LONG cy);

class ContainerPane {
  public:
    static constexpr LONG kTitleHeight = 17;
    static constexpr PCSZ kTitleFont = "5.System VIO";

    // Creates the container (id baseId + 2), the title (baseId + 1) and the
    // frame (baseId), hidden, 100 x 100 at the origin of `parent`.
    ContainerPane(HWND parent, ULONG baseId, const PaneShares& shares, const std::string& title);
    // Destroys the container, the title and the frame.
    ~ContainerPane();
    ContainerPane(const ContainerPane&) = delete;
    ContainerPane& operator=(const ContainerPane&) = delete;

    HWND ContainerWindow() const { return container_; }
    HWND TitleWindow() const { return title_; }
    HWND FrameWindow() const { return frame_; }
    const PaneShares& Shares() const { return shares_; }

    void SetPlacement(LONG widthNumerator, LONG heightNumerator);
    // Shows, moves and sizes the three windows inside the pane rectangle.
    void Layout(LONG reservedWidth, LONG reservedHeight);

    void SetTitle(const std::string& text);
    // A PM font string, "points.face"; unknown faces are left to the system.
    void SetTitleFont(const std::string& fontName);
    // Colours are 0xRRGGBB.
    void SetTitleColours(ULONG foreground, ULONG background);

  private:
    HWND frame_ = NULLHANDLE;
    HWND title_ = NULLHANDLE;
    HWND container_ = NULLHANDLE;
    HWND parent_ = NULLHANDLE;
    PaneShares shares_;
    SWP position_{};
};

// Sets an 0xRRGGBB colour presentation parameter (stored blue, green, red).
void SetColourParameter(HWND window, ULONG presParam, ULONG rgb);
