// The pieces a container paints around and between its records: container
// title, column titles, tree lines and buttons, scroll bars. All drawn
// through the PM look.
#pragma once

#include <os2.h>

#include "container_control.h"

namespace container {

// What one WM_PAINT works with; colours are 0xRRGGBB.
struct PaintContext {
    HWND hwnd;
    HPS hps;
    ContainerControl& control;
    ViewLayout& layout;
    RECTL update;
    ULONG text;
    ULONG background;
    ULONG hiliteText;
    ULONG hiliteBackground;
};

bool Meets(const RECTL& a, const RECTL& b);
RECTL Intersection(const RECTL& a, const RECTL& b);
// Text in a rectangle, one line, with DT_ alignment; never mnemonics.
void DrawTextIn(const PaintContext& context, const RECTL& rect, std::string_view text,
                ULONG alignment, ULONG rgb);

void PaintContainerTitle(const PaintContext& context);
void PaintColumnTitles(const PaintContext& context);
// Lines from the record to its parent and siblings, and its expand button.
void PaintTreeLinesAndButton(const PaintContext& context, const RecordNode* node,
                             const RecordBoxes& boxes);
void PaintScrollBars(const PaintContext& context, const LayoutInput& input);

}  // namespace container
