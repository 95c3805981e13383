// One line of text as WinDrawText lays it out: alignment, mnemonics, word
// breaks, extents and the mapped characters a host file name can contain.
#pragma once

#include <QString>

#include <string_view>

#include "pm/presentation_space.h"

namespace pm {

struct TextRequest {
    std::string_view text;
    RECTL rect;
    ULONG flags = 0;  // DT_*
    QColor foreground;
    QColor background;
    bool overpaint = false;  // BM_OVERPAINT: fill behind the glyphs
};

// Draws (or with DT_QUERYEXTENT measures into *extentOut) the first line of
// the text; returns how many bytes of it were drawn (with DT_WORDBREAK, the
// whole words that fit, and the line break itself).
LONG DrawTextLine(PresentationSpace& ps, const TextRequest& request, RECTL* extentOut);
LONG TextWidth(const PresentationSpace& ps, std::string_view text);

// A host name character that OS/2 cannot hold is shown as U+F000 + its code;
// draw it as the original character in a dim colour, or, for a control
// character, as its control picture in a dim colour. C1 controls and
// bidirectional controls are drawn as a dim replacement character, so that
// no name can hide its end or turn its extension around.
inline constexpr char32_t kMappedCharBase = 0xF000;
inline constexpr char16_t kControlPictureBase = 0x2400;
inline constexpr char16_t kDeletePicture = 0x2421;
inline constexpr char16_t kControlPlaceholder = 0xFFFD;

// The text as it is drawn, each dim character in its shown form.
QString VisibleText(std::string_view text);

// A title for the host's window manager, which draws it without our dim
// colour: shown as VisibleText shows it, and a control character that the
// text holds as it is (a line break, an escape) as its control picture, so a
// name in the title can neither end it early nor turn it around.
QString HostTitleText(std::string_view text);

}  // namespace pm
