// The parts of the PM look that the standard controls draw: sunken fields,
// check boxes, radio buttons, arrow buttons, scroll bars, notebook tabs and
// the focus frame. Every standard control paints through these.
#pragma once

#include <string_view>

#include <os2.h>

namespace pm::controls {

enum class ArrowDirection { Up, Down, Left, Right };
enum class Pressed { No, Yes };
enum class Enabled { No, Yes };

// A sunken 3-D field border with the field background; returns the interior.
RECTL DrawSunkenField(HPS hps, const RECTL& rect, LONG background);
// A raised 3-D face (buttons, tabs, pages); returns the interior.
RECTL DrawRaisedFace(HPS hps, const RECTL& rect, Pressed pressed);
void DrawFocusFrame(HPS hps, const RECTL& rect);
// One line of text; the mnemonic "~" is drawn as an underline.
void DrawLabel(HPS hps, const RECTL& rect, std::string_view text, ULONG alignment, Enabled enabled);
// fsCheckState: 0 unchecked, 1 checked, 2 indeterminate.
void DrawCheckBox(HPS hps, const RECTL& box, USHORT checkState, Enabled enabled);
void DrawRadioButton(HPS hps, const RECTL& box, bool checked, Enabled enabled);
void DrawArrowButton(HPS hps, const RECTL& rect, ArrowDirection direction, Pressed pressed);
// A scroll bar with its two arrow buttons and a thumb showing `visible` of
// `total` units from `first`.
void DrawScrollBar(HPS hps, const RECTL& rect, bool vertical, LONG first, LONG visible, LONG total);

}  // namespace pm::controls
