// The class of both button bars (tool bar and drive bar): its windows, and
// the geometry that places the bar along the top or the right edge of the
// main client area.
#pragma once

#include <os2.h>

#include <array>

#include "state/bar_pair.h"

// What a bar is created from; the layout changes its sizes, grid and insets.
struct BarParameters {
    USHORT buttonWidth = 0;  // 0 x 0 while the tool bar is hidden
    USHORT buttonHeight = 0;
    ULONG buttonStyle = 0;  // BS_ICON | BS_NOPOINTERFOCUS for an icon bar
    USHORT rows = 0;
    USHORT columns = 0;
    USHORT buttonCount = 0;
    // The bar that stands before this one along the edge (the tool bar for
    // the drive bar): its button size and grid give this bar's insets.
    LONG insetBaseWidth = 0;
    LONG insetBaseHeight = 0;
    USHORT insetRows = 0;
    USHORT insetColumns = 0;
    const CHAR* labels = nullptr;  // label bars: one zero-terminated label per stride
    USHORT labelStride = 0;
};

enum class BarOrientation { kHorizontal, kVertical };

struct BarGrid {
    USHORT rows = 0;
    USHORT columns = 0;

    bool operator==(const BarGrid&) const = default;
};

// The fit rule: one row (or column) of `count` buttons when `size` of them
// fit the client, else two with the larger half, ceil(count / 2), along it.
BarGrid FitBarGrid(BarOrientation orientation, USHORT count, USHORT buttonWidth,
                   USHORT buttonHeight, LONG size, LONG clientWidth, LONG clientHeight);

// A bar standing along the right edge when its grid is no wider than high.
BarOrientation OrientationOf(BarGrid grid);

class ButtonBar {
  public:
    static constexpr ULONG kMaxButtons = 48;

    // Creates the hidden bar window (id baseId) and its buttons (ids
    // baseId + 1 ...), owned by `owner`. `parameters` must outlive the bar.
    ButtonBar(HWND owner, ULONG baseId, BarParameters& parameters);
    // Destroys every button, then the bar window.
    ~ButtonBar();
    ButtonBar(const ButtonBar&) = delete;
    ButtonBar& operator=(const ButtonBar&) = delete;

    HWND BarWindow() const { return barWindow_; }
    HWND Button(ULONG index) const { return index < buttonCount_ ? buttons_[index] : NULLHANDLE; }
    ULONG ButtonCount() const { return buttonCount_; }
    BarGrid Grid() const { return {rows_, columns_}; }
    BarPair Pair() const { return pair_; }
    LONG HorizontalInset() const { return horizontalInset_; }
    LONG VerticalInset() const { return verticalInset_; }
    BarParameters& Parameters() const { return *parameters_; }

  private:
    friend BarPair BarThickness(ButtonBar& bar, USHORT rows, USHORT columns);
    friend BarPair PlaceBar(ButtonBar& bar);

    void ComputeInsets();
    void CreateButton(ULONG index, PCSZ fontName);
    void PlaceButtons(LONG barWidth, LONG barHeight) const;

    HWND barWindow_ = NULLHANDLE;
    std::array<HWND, kMaxButtons> buttons_{};
    USHORT rows_ = 0;
    USHORT columns_ = 0;
    ULONG buttonCount_ = 0;
    HWND owner_ = NULLHANDLE;
    ULONG baseId_ = 0;
    LONG horizontalInset_ = 0;
    LONG verticalInset_ = 0;
    USHORT buttonWidth_ = 0;
    USHORT buttonHeight_ = 0;
    BarPair pair_;
    SWP clientPosition_{};
    BarParameters* parameters_ = nullptr;
};

// Stores the grid in the bar, computes its insets and the strip it takes.
BarPair BarThickness(ButtonBar& bar, USHORT rows, USHORT columns);

// Shows, moves and sizes the bar and its buttons behind their siblings; the
// button size comes from the bar's parameters.
BarPair PlaceBar(ButtonBar& bar);
